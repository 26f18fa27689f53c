// SPDX-FileCopyrightText: 2026 Squadra Velmora
// SPDX-License-Identifier: GPL-3.0-or-later

#include "numberreference.h"
#include "platform/evaluationfailure.h"
#include "platform/numbers.h"

#include <QString>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Reports the broken property with the text's code units, then aborts so that
// libFuzzer keeps the input.
[[noreturn]] void fail(const char *property, const QString &text)
{
    std::fprintf(stderr, "%s; text of %lld code units:", property, qlonglong(text.size()));
    for (const QChar c : text)
        std::fprintf(stderr, " %04x", unsigned(c.unicode()));
    std::fprintf(stderr, "\n");
    std::abort();
}

void checkRead(const QString &text, double value)
{
    const double expected = NumberReference::value(text);
    if (std::isinf(expected))
        fail("read a value beyond the largest double", text);
    if (!NumberReference::sameValue(value, expected))
        fail("read a value other than strtod's", text);
    if (ParseNumber(FormatNumber(value)) != value)
        fail("the formatted value does not read back", text);
}

void checkRefusal(const QString &text, const EvaluationFailure &failure, bool isNumber)
{
    if (failure.text() != text)
        fail("the failure names another text", text);
    if (!isNumber && failure.cause() != EvaluationFailure::Cause::NotANumber)
        fail("refused a text outside the grammar for another cause", text);
    if (isNumber && failure.cause() != EvaluationFailure::Cause::OutOfRange)
        fail("refused a number for another cause than its size", text);
    if (isNumber && !std::isinf(NumberReference::value(text)))
        fail("refused a number that fits a double", text);
}

void check(const QString &text)
{
    const bool isNumber = NumberReference::isNumber(text);
    try {
        const double value = ParseNumber(text);
        if (!isNumber)
            fail("accepted a text outside the grammar", text);
        checkRead(text, value);
    } catch (const EvaluationFailure &failure) {
        checkRefusal(text, failure, isNumber);
    }
}

// The bytes as UTF-16 code units, so that every character, and broken
// surrogate pairs, reach the reader.
QString asUtf16(const std::uint8_t *data, std::size_t size)
{
    QString text(qsizetype(size / 2), Qt::Uninitialized);
    std::memcpy(text.data(), data, size / 2 * 2);
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    check(QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size)));
    check(asUtf16(data, size));
    return 0;
}
