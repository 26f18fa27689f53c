// SPDX-FileCopyrightText: 2026 Squadra Velmora
// SPDX-License-Identifier: GPL-3.0-or-later

#include "numberreference.h"

#include <QByteArray>
#include <QRegularExpression>

#include <clocale>
#include <cmath>
#include <cstdlib>

namespace NumberReference {

bool isNumber(const QString &text)
{
    static const QRegularExpression grammar(QRegularExpression::anchoredPattern(
        uR"([ \t]*[+-]?(?:[0-9]+[.,]?[0-9]*|[.,][0-9]+)[ \t]*)"));
    return grammar.match(text).hasMatch();
}

double value(const QString &text)
{
    // strtod takes the blanks and the sign as they are; only the comma needs
    // mapping. Its own locale object keeps the program's locale out of it.
    const QByteArray decimal = text.toLatin1().replace(',', '.');
#ifdef Q_OS_WIN
    // Windows' C runtime has the same under its own names, so the reference is
    // the runtime the program runs on.
    static const _locale_t cLocale = _create_locale(LC_ALL, "C");
    return _strtod_l(decimal.constData(), nullptr, cLocale);
#else
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t());
    return strtod_l(decimal.constData(), nullptr, cLocale);
#endif
}

bool sameValue(double a, double b)
{
    return a == b && std::signbit(a) == std::signbit(b);
}

} // namespace NumberReference
