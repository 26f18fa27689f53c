// SPDX-FileCopyrightText: 2026 Squadra Velmora
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The mend KeyboardAfterBox, declared in window/mends/mends.cmake (the fault,
// the mend, where it was seen and works, the test that shows it).

class QWidget;

// Gives the window the keyboard back, after a box it opened has closed.
void takeKeyboardBackAfterBox(QWidget *window);
