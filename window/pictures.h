// SPDX-FileCopyrightText: 2026 Squadra Velmora
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QtGlobal>

class QIcon;
class QImage;

// The window's pictures. The build compiles them in as raw pixels, so they are
// drawn from where they lie: no image plugin is loaded and nothing is decoded
// before the window is on screen. Denser screens get the @2x pictures.

// The background for a screen of the given pixel density. At the plain density
// it is drawn from the program's own copy of its pixels, never copied.
QImage backgroundPicture(qreal devicePixelRatio);
// The pencil on the assessment button.
QIcon pencilIcon();
// The window's icon: the 32 x 32 picture of record, and the larger sizes a
// title bar or task switcher on a dense screen picks.
QIcon programIcon();
