// SPDX-FileCopyrightText: 2026 Squadra Velmora
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The mend MinimumSize, declared in window/mends/mends.cmake (the fault, the
// mend, where it was seen and works, the test that shows it).

class QWidget;

// Gives a window its minimum size back where it was laid out smaller by no
// more than the frame Qt draws, while the desktop left its size to it (neither
// maximized, fullscreen nor minimized). Call it as the window is resized.
void restoreMinimumSize(QWidget *window);
