#pragma once

// Whether a mend is at work: each is, unless VELMORA_MENDS_OFF names it in a
// list separated by commas (e.g. "fieldaccessibility,fontsetupreadahead"). The
// tests turn a mend off to show that the fault it mends is still there on the
// toolkit they run on, and the start-up benchmark to show what it buys.
bool mendIsOn(const char *name);
