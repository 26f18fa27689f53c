// SPDX-FileCopyrightText: 2026 Squadra Velmora
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QLabel>
#include <QPalette>
#include <QPushButton>

// The palette roles each kind of the window's controls paints its background
// and its text with: captions the window's, the button the button's, fields
// the base's.

inline QPalette::ColorRole backgroundRole(const QWidget *widget)
{
    if (qobject_cast<const QLabel *>(widget))
        return QPalette::Window;
    if (qobject_cast<const QPushButton *>(widget))
        return QPalette::Button;
    return QPalette::Base;
}

inline QPalette::ColorRole textRole(const QWidget *widget)
{
    if (qobject_cast<const QLabel *>(widget))
        return QPalette::WindowText;
    if (qobject_cast<const QPushButton *>(widget))
        return QPalette::ButtonText;
    return QPalette::Text;
}
