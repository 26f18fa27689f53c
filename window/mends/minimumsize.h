#pragma once

class QWidget;

// Gives a window its minimum size back where Qt laid it out smaller by no
// more than the title bar and borders it draws itself, while the desktop left
// its size to the program: neither maximized nor fullscreen. Call it as the
// window is resized.
//
// The fault, seen on Debian 13 with Qt 6.8.2's Wayland plugin and kwin 6.3
// (without a decoration theme, as the test command installs it): told only
// in the compositor's first configure that it must draw the title bar itself,
// Qt takes the size the window had without that bar for its size with it,
// and lays the window out smaller than its minimum by the bar and the
// borders, though the desktop asked for no size at all. Growing back is not
// overriding the desktop: it left the size to the window, and a desktop that
// tiles the window smaller still has its way. Not seen with Qt 6.4.2 on
// Debian 12: so it is active on Wayland with Qt 6.8 only. To see the fault:
// ctest -R 'unmended_minimumsize' runs the desktop test on kwin with the mend
// idle (VELMORA_MENDS_OFF=minimumsize, window/mends/mendswitch.h) and passes
// while the window opens short of its minimum.
void restoreMinimumSize(QWidget *window);
