#pragma once

class QImage;

// Whether picture appears somewhere in shown, unscaled: every pixel of it
// that is not transparent matches, at one place.
bool showsPicture(const QImage &shown, const QImage &picture);
