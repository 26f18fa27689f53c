// SPDX-FileCopyrightText: 2026 Squadra Velmora
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/field.h"

QString fieldName(Field field)
{
    switch (field) {
    case Field::Peso:
        return QStringLiteral("Peso");
    case Field::altezza:
        return QStringLiteral("altezza");
    case Field::broca:
        return QStringLiteral("broca");
    case Field::lorenz:
        return QStringLiteral("lorenz");
    case Field::imc:
        return QStringLiteral("imc");
    case Field::scelta:
        return QStringLiteral("scelta");
    }
    Q_UNREACHABLE();
}
