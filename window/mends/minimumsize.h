#pragma once

class QWidget;

// On Wayland, gives a window its minimum size back where Qt laid it out
// smaller by no more than the title bar and borders it draws itself, while the
// desktop left its size to the program: neither maximized nor fullscreen. Call
// it as the window is resized.
//
// Qt 6.8's Wayland plugin, told only in the compositor's first configure that
// it must draw the title bar itself (as kwin 6 does without a decoration
// theme), takes the size the window had without that bar for its size with it,
// and shows the window smaller than its minimum by the bar and the borders. A
// desktop that tiles the window smaller still has its way.
void restoreMinimumSize(QWidget *window);
