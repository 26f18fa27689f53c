// SPDX-FileCopyrightText: 2026 Squadra Velmora
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/mends/keyboardafterbox.h"

#include "window/mends/mendguard.h"

#include <QWidget>

void takeKeyboardBackAfterBox(QWidget *window)
{
    if (mendApplies(Mend::KeyboardAfterBox))
        window->activateWindow();
}
