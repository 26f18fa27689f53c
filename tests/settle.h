#pragma once

class QWidget;

// Waits until the window system has done what it does with window: the window
// is exposed, the widget has taken the size its window was given, and two
// frames of it have been shown since the call, so that the answer to any
// earlier request has arrived and been drawn. False if that does not happen
// within ten seconds, as for a window the desktop keeps hidden.
bool waitUntilSettled(QWidget *window);
