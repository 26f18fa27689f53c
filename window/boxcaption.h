// SPDX-FileCopyrightText: 2026 Squadra Velmora
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

// The caption of every message box.
inline QString boxCaption()
{
    return QStringLiteral("Il tuo velmora");
}
