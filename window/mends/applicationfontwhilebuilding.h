// SPDX-FileCopyrightText: 2026 Squadra Velmora
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The mend ApplicationFontWhileBuilding, declared in window/mends/mends.cmake
// (the fault, the mend, where it was seen and works, the test that shows it);
// QT_LOGGING_RULES=qt.text.font.match.debug=true shows the font search.
//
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
