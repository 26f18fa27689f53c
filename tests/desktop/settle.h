// SPDX-FileCopyrightText: 2026 Squadra Velmora
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <chrono>

class QWidget;

// Every deadline of the desktop tests: what the slowest desktop tried needs
// on an idle machine (docs/testing.md), times one margin for a machine whose
// every core is busy elsewhere.
inline constexpr int busyMachineMargin = 5;

// A window settles within a second: mutter 43, the slowest, took 0.6 s.
inline constexpr std::chrono::seconds settleDeadline{1 * busyMachineMargin};

// A settled window is in the second picture of the screen at the latest: the
// first may come before the desktop has composed its frame (mutter 43, kwin
// 5.27). Counted in pictures, as a picture of mutter's screen takes 2.8 s and
// of the others' 0.1 s.
inline constexpr int lookScreenshots = 2 * busyMachineMargin;

// Waits until the window system has done what it does with window: the window
// is exposed, the widget has taken the size its window was given, and two
// frames of it have been shown since the call, so that the answer to any
// earlier request has arrived and been drawn. False if that does not happen
// within settleDeadline, as for a window the desktop keeps hidden.
bool waitUntilSettled(QWidget *window);
