// SPDX-FileCopyrightText: 2026 Squadra Velmora
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

#include <cstdint>

// Conversions between field texts and numbers. Each raises EvaluationFailure
// where a text is not a number or a value does not fit.

// Reads a decimal number the same way in every locale: blanks around it are
// ignored, then an optional sign, then digits with at most one decimal
// separator, "." or "," (Italians write a comma). No exponent, grouping,
// "inf" or "nan". The result is the correctly rounded double.
double ParseNumber(const QString &text);

// A whole number as its plain decimal digits, "-" first when negative.
QString FormatNumber(double value);
QString FormatInteger(int value);

// The nearest integer, halves to the even neighbour; must fit in 16 bits.
std::int16_t RoundHalfEven16(double value);

double FloorToWhole(double value);
