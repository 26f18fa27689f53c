// SPDX-FileCopyrightText: 2026 Squadra Velmora
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// KeyboardAfterBox in window/mends/mends.cmake, where it is declared with
// where it was seen: when a message box closes, a window system with no
// window manager (Xvfb, Qt's offscreen platform) gives the keyboard to no
// window. No bug report: nothing there is meant to give it back. Shown by
// tst_atspi_unmended_KeyboardAfterBox.

class QWidget;

// Gives the window the keyboard back, after a box it opened has closed.
void takeKeyboardBackAfterBox(QWidget *window);
