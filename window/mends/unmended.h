#pragma once

class QString;

// Whether the mend of that name stays idle: listed in VELMORA_UNMENDED
// (names separated by commas), as a test run lists a mend to show that the
// fault it mends is still there.
bool unmended(const QString &name);
