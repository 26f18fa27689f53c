// SPDX-FileCopyrightText: 2026 Squadra Velmora
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// ApplicationFontWhileBuilding in window/mends/mends.cmake, where it is
// declared with where it was seen: with Qt 6.4.2 and 6.8.2 a new line edit
// lays its empty text out once in the application's font before it takes its
// window's; where that font is a generic family ("Sans Serif", as Qt's own
// themes give), finding a stand-in searches every installed font. No bug
// report found. tst_applicationfont shows it on the Qt it runs on;
// QT_LOGGING_RULES=qt.text.font.match.debug=true shows the search.
//
// So the fields are made while the application's font is the window's own.
// Qt takes an application font the program sets for its own choice, and
// stops following the desktop's; so once the window stands, the application
// takes the desktop's font back, and again each time the desktop's theme
// changes.

#include <QFont>

class QWidget;

// While it lives, the application's font is the given one.
class ApplicationFontWhileBuilding
{
public:
    ApplicationFontWhileBuilding(QWidget *window, const QFont &font);
    ~ApplicationFontWhileBuilding();

    ApplicationFontWhileBuilding(const ApplicationFontWhileBuilding &) = delete;
    ApplicationFontWhileBuilding &operator=(const ApplicationFontWhileBuilding &) = delete;

private:
    QWidget *m_window = nullptr;
};
