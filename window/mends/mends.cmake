# SPDX-FileCopyrightText: 2026 Squadra Velmora
# SPDX-License-Identifier: GPL-3.0-or-later

# Every mend of a fault of Qt's or of a desktop's, declared once: what goes
# wrong, where it was seen, on which platforms, desktops and Qt versions the
# mend works, and the test that shows the fault still there with the mend
# off. The code asks only whether a mend applies (mendguard.h); its guard, the
# tests of its fault and the table in docs/desktops.md all follow from here
# (cmake/Mends.cmake says how each field is read). QT <from> <before> is the
# Qt versions from <from> up to, not including, <before>: QT 6.4 6.8 is every
# 6.4.x to 6.7.x. After a change here, `cmake -P cmake/UpdateMendTable.cmake`
# rewrites that table.

declare_mend(GrowingBox
    SOURCE answerablebox.h
    FAULT "A message box fixes its own size; maximized, by a desktop's rule or a person's key, it keeps it, and weston ends the program: \"xdg_surface geometry (261 x 117) does not match the configured maximized state\"."
    MEND "The box lets its fixed size go and takes the size the desktop gives."
    PLATFORMS wayland
    ANY_DESKTOP "weston names itself nowhere a program can read"
    SEEN "weston 10.0.1 with Qt 6.4.2 (Debian 12); not weston 14.0.2 with Qt 6.8.2 (Debian 13)"
    QT 6.4 6.8
    BUG "none found"
    SHOWN_BY desktop weston boxesStayAnswerable:maximized
        ENDS_WITH "xdg_surface geometry [(][0-9]+ x [0-9]+[)] does not match the configured maximized state")

declare_mend(MinimizedBox
    SOURCE answerablebox.h
    FAULT "The desktop minimizes a box apart from the window it blocks, and Wayland tells the program nothing: the window takes no input, and no box shows."
    MEND "When the blocked window takes the keyboard, as at the person's click on it, the box maps itself anew, once. This overrides the desktop, and stands only because the person would be stuck."
    PLATFORMS wayland
    DESKTOPS GNOME KDE
    SEEN "mutter 43.8 and kwin 5.27.5 with Qt 6.4.2 (Debian 12); not mutter 48.7 with Qt 6.8.2 (Debian 13)"
    QT 6.4 6.8
    BUG "none found"
    SHOWN_BY desktop mutter boxesStayAnswerable:minimized
             desktop kwin boxesStayAnswerable:minimized)

declare_mend(MinimumSize
    SOURCE minimumsize.h
    FAULT "Told only in the compositor's first configure that it must draw its own title bar, Qt lays the window out smaller than its minimum by that bar and the borders (631 × 446 for 637 × 479), though the desktop asked for no size."
    MEND "The window grows back to its minimum while the desktop leaves its size to it; a desktop that tiles it smaller still has its way."
    PLATFORMS wayland
    DESKTOPS KDE
    SEEN "kwin 6.3.6 without a decoration theme, with Qt 6.8.2 (Debian 13); not kwin 5.27.5 with Qt 6.4.2 (Debian 12)"
    QT 6.8 6.9
    BUG "none found"
    SHOWN_BY desktop kwin opensOnceAtTheSizeItIsGiven)

declare_mend(FieldAccessibility
    SOURCE fieldaccessibility.h
    FAULT "What Qt tells a screen reader of a plain line edit is wrong three ways: its attribute runs cover no text, so Orca reads \"170\" as \"17\"; the word at the end of its text is never found, and asking for it hangs the program; its caret is reported moving as it takes the focus, before the focus, so Tab into an empty field says nothing."
    MEND "The fields get an accessible interface of the program's own."
    PLATFORMS linux
    ANY_DESKTOP "the fault is in Qt's AT-SPI bridge, the same on every desktop"
    SEEN "Qt 6.4.2 (Debian 12) and Qt 6.8.2 (Debian 13), over AT-SPI on Xvfb"
    QT 6.4 6.9
    BUG "none found"
    SHOWN_BY atspi)

declare_mend(ApplicationFontWhileBuilding
    SOURCE applicationfontwhilebuilding.h
    FAULT "A new line edit lays its empty text out once in the application's font before it takes its window's; where that font is a generic family, as Qt's own themes give, finding a stand-in searches every installed font (bench/README.md has what it costs at start-up)."
    MEND "The fields are made while the application's font is the window's own; then the program gives the application the desktop's font back and follows it."
    PLATFORMS linux
    ANY_DESKTOP "the fault is in Qt's fontconfig font database, the same on every desktop"
    SEEN "Qt 6.4.2 (Debian 12) and Qt 6.8.2 (Debian 13)"
    QT 6.4 6.9
    BUG "none found"
    SHOWN_BY window tst_applicationfont aNewLineEditLooksTheApplicationsFontUp)

declare_mend(KeyboardAfterBox
    SOURCE keyboardafterbox.h
    FAULT "When a message box closes, a window system with no window manager (a bare X server, Qt's offscreen platform) gives the keyboard to no window: what the person types next goes nowhere until they click."
    MEND "After each box the window asks for the keyboard back. Not on Wayland, where the desktop gives it back, and Qt 6.4.2's Wayland plugin, asked to, crashed while the closed box still held the keyboard (kwin 5.27.5)."
    PLATFORMS xcb offscreen
    ANY_DESKTOP "a program cannot tell a bare X server from one whose window manager gives the keyboard back; there, asking for it changes nothing"
    SEEN "Xvfb and the offscreen platform with Qt 6.4.2 (Debian 12) and Qt 6.8.2 (Debian 13); not Wine 8.0 (Debian 12) nor Wine 10.0 (Debian 13), which give the keyboard back themselves: the Windows window check passes under each with the mend and without (runs in bench/README.md)"
    QT any
    BUG "none: no window manager, no one to give the keyboard back"
    SHOWN_BY atspi)
