// SPDX-FileCopyrightText: 2026 Squadra Velmora
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/numbers.h"

#include "platform/evaluationfailure.h"

#include <QByteArray>
#include <QLocale>
#include <QtGlobal>

#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace {

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool isSeparator(QChar c)
{
    return c == u'.' || c == u',';
}

[[noreturn]] void notANumber(const QString &text)
{
    throw EvaluationFailure(EvaluationFailure::Cause::NotANumber, text);
}

// Checks the grammar and returns the number in the form std::from_chars reads:
// "-" or nothing, then the digits with "." as separator.
QByteArray canonicalDecimal(const QString &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text[begin]))
        ++begin;
    while (end > begin && isBlank(text[end - 1]))
        --end;

    QByteArray decimal;
    decimal.reserve(end - begin);
    if (begin < end && (text[begin] == u'+' || text[begin] == u'-')) {
        if (text[begin] == u'-')
            decimal.append('-');
        ++begin;
    }
    bool seenDigit = false;
    bool seenSeparator = false;
    for (qsizetype i = begin; i < end; ++i) {
        const QChar c = text[i];
        if (isDigit(c)) {
            seenDigit = true;
            decimal.append(char(c.unicode()));
        } else if (isSeparator(c) && !seenSeparator) {
            seenSeparator = true;
            decimal.append('.');
        } else {
            notANumber(text);
        }
    }
    if (!seenDigit)
        notANumber(text);
    return decimal;
}

// from_chars reports a value below the smallest double as out of range too;
// its correctly rounded value is zero.
bool hasNonZeroWholePart(const QByteArray &decimal)
{
    for (const char c : decimal) {
        if (c == '.')
            return false;
        if (c >= '1' && c <= '9')
            return true;
    }
    return false;
}

} // namespace

double ParseNumber(const QString &text)
{
    const QByteArray decimal = canonicalDecimal(text);
    const bool negative = decimal.front() == '-';
    double value = 0;
    const auto [end, error] = std::from_chars(
        decimal.constData(), decimal.constData() + decimal.size(), value, std::chars_format::fixed);
    if (error == std::errc::result_out_of_range) {
        if (hasNonZeroWholePart(decimal))
            throw EvaluationFailure(EvaluationFailure::Cause::OutOfRange, text);
        return negative ? -0.0 : 0.0;
    }
    Q_ASSERT(error == std::errc() && end == decimal.constData() + decimal.size());
    return value;
}

QString FormatNumber(double value)
{
    if (!std::isfinite(value))
        throw EvaluationFailure(EvaluationFailure::Cause::InvalidResult, QString());
    if (value == 0)
        return QStringLiteral("0"); // negative zero too
    // The shortest fixed-point text that reads back to the same double: for the
    // whole numbers the assessment writes, just their digits.
    std::array<char, std::numeric_limits<double>::max_exponent10 + 32> buffer;
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                      std::chars_format::fixed);
    Q_ASSERT(result.ec == std::errc());
    return QString::fromLatin1(buffer.data(), result.ptr - buffer.data());
}

QString FormatInteger(int value)
{
    return QString::number(value);
}

std::int16_t RoundHalfEven16(double value)
{
    // nearbyint rounds in the default mode: to nearest, ties to even.
    const double rounded = std::nearbyint(value);
    if (!(rounded >= std::numeric_limits<std::int16_t>::min() &&
          rounded <= std::numeric_limits<std::int16_t>::max()))
        throw EvaluationFailure(EvaluationFailure::Cause::OutOfRange,
                                QString::number(value, 'g', QLocale::FloatingPointShortest));
    return static_cast<std::int16_t>(rounded);
}

double FloorToWhole(double value)
{
    return std::floor(value);
}
