// SPDX-FileCopyrightText: 2026 Squadra Velmora
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

// The window's text fields that the assessment reads or writes. Each name is
// also the object name of the widget that holds the field.
enum class Field { Peso, altezza, broca, lorenz, imc, scelta };

QString fieldName(Field field);
