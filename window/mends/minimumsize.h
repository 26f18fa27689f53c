// SPDX-FileCopyrightText: 2026 Squadra Velmora
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// MinimumSize in window/mends/mends.cmake, where it is declared with where it
// was seen: told only in kwin 6.3's first configure that it must draw its own
// title bar, Qt 6.8.2 lays the window out smaller than its minimum by that
// bar and the borders, though kwin asked for no size. No bug report found.
// Shown by tst_desktop_kwin_unmended_MinimumSize.

class QWidget;

// Gives a window its minimum size back where it was laid out smaller by no
// more than the frame Qt draws, while the desktop left its size to it (neither
// maximized, fullscreen nor minimized). Call it as the window is resized.
void restoreMinimumSize(QWidget *window);
