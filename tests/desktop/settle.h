#pragma once

#include <chrono>

class QWidget;

// Long enough for a desktop on a machine whose every core is busy elsewhere.
inline constexpr std::chrono::seconds settleDeadline{30};

// Waits until the window system has done what it does with window: the window
// is exposed, the widget has taken the size its window was given, and two
// frames of it have been shown since the call, so that the answer to any
// earlier request has arrived and been drawn. False if that does not happen
// within settleDeadline, as for a window the desktop keeps hidden.
bool waitUntilSettled(QWidget *window);
