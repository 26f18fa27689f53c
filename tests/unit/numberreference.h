// SPDX-FileCopyrightText: 2026 Squadra Velmora
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

// The number reader's rules stated a second way, apart from its code, for the
// tests and the fuzzer to hold it against.
namespace NumberReference {

// Whether the text is a number: blanks (space, tab) around an optional sign,
// then ASCII digits with at most one "." or ",", at least one digit.
bool isNumber(const QString &text);

// The value of a text isNumber() accepts, correctly rounded by the C
// library's strtod in the C locale; an infinity when it is too large.
double value(const QString &text);

// Equal, and of the same sign, so that -0 and 0 differ.
bool sameValue(double a, double b);

} // namespace NumberReference
