// SPDX-FileCopyrightText: 2026 Squadra Velmora
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/evaluationfailure.h"
#include "platform/numbers.h"

#include <QTest>

#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace {

// The digits of a whole number of 400 figures, too large for a double.
QString tooLarge()
{
    return u"1"_s + QString(400, u'0');
}

// 10^-400 written out: below the smallest double, so it rounds to zero.
QString tooSmall()
{
    return u"0,"_s + QString(399, u'0') + u'1';
}

} // namespace

class TestNumbers : public QObject
{
    Q_OBJECT

private slots:
    void parseAccepts_data();
    void parseAccepts();
    void parseRefuses_data();
    void parseRefuses();
    void parseOverflowIsOutOfRange();
    void formatNumber_data();
    void formatNumber();
    void formatReadsBack_data();
    void formatReadsBack();
    void formatRefusesNonFinite();
    void roundHalfEven16_data();
    void roundHalfEven16();
    void roundHalfEven16Refuses_data();
    void roundHalfEven16Refuses();
    void floorToWhole_data();
    void floorToWhole();
};

void TestNumbers::parseAccepts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");

    QTest::newRow("whole") << u"80"_s << 80.0;
    QTest::newRow("negative") << u"-35"_s << -35.0;
    QTest::newRow("plus sign") << u"+7"_s << 7.0;
    QTest::newRow("leading zeros") << u"007"_s << 7.0;
    QTest::newRow("decimal point") << u"72.5"_s << 72.5;
    QTest::newRow("decimal comma") << u"72,5"_s << 72.5;
    QTest::newRow("no whole part") << u".5"_s << 0.5;
    QTest::newRow("no fraction digits") << u"5."_s << 5.0;
    QTest::newRow("sign and comma only before digits") << u"-,5"_s << -0.5;
    QTest::newRow("blanks around") << u"  60 "_s << 60.0;
    QTest::newRow("tab around") << u"\t60\t"_s << 60.0;
    QTest::newRow("zero") << u"0"_s << 0.0;
    QTest::newRow("correctly rounded") << u"0.1"_s << 0.1;
    QTest::newRow("exact tie rounds to even") << u"9007199254740993"_s << 9007199254740992.0;
    QTest::newRow("just above a tie rounds up")
        << u"9007199254740993.000000000001"_s << 9007199254740994.0;
    QTest::newRow("largest finite")
        << u"17976931348623157"_s + QString(292, u'0') << std::numeric_limits<double>::max();
    QTest::newRow("below smallest rounds to zero") << tooSmall() << 0.0;
}

void TestNumbers::parseAccepts()
{
    QFETCH(QString, text);
    QFETCH(double, value);
    QCOMPARE(ParseNumber(text), value);
}

void TestNumbers::parseRefuses_data()
{
    QTest::addColumn<QString>("text");

    QTest::newRow("empty") << QString();
    QTest::newRow("letters") << u"abc"_s;
    QTest::newRow("blank only") << u" "_s;
    QTest::newRow("sign only") << u"-"_s;
    QTest::newRow("separator only") << u"."_s;
    QTest::newRow("sign and separator") << u"+,"_s;
    QTest::newRow("two signs") << u"--5"_s;
    QTest::newRow("sign after blank inside") << u"- 5"_s;
    QTest::newRow("blank inside") << u"1 0"_s;
    QTest::newRow("two separators") << u"1.2.3"_s;
    QTest::newRow("point and comma") << u"1,5.0"_s;
    QTest::newRow("trailing sign") << u"5-"_s;
    QTest::newRow("exponent") << u"1e2"_s;
    QTest::newRow("hexadecimal") << u"0x1"_s;
    QTest::newRow("infinity") << u"inf"_s;
    QTest::newRow("not a number") << u"nan"_s;
    QTest::newRow("trailing letter") << u"60a"_s;
    QTest::newRow("arabic-indic digit") << u"\u0663"_s;
    QTest::newRow("fullwidth digit") << u"\uFF17"_s;
    QTest::newRow("non-breaking space around") << u"\u00A060"_s;
}

void TestNumbers::parseRefuses()
{
    QFETCH(QString, text);
    try {
        ParseNumber(text);
        QFAIL("accepted a text that is not a number");
    } catch (const EvaluationFailure &failure) {
        QCOMPARE(failure.cause(), EvaluationFailure::Cause::NotANumber);
        QCOMPARE(failure.text(), text);
    }
}

void TestNumbers::parseOverflowIsOutOfRange()
{
    try {
        ParseNumber(tooLarge());
        QFAIL("accepted a number beyond the largest double");
    } catch (const EvaluationFailure &failure) {
        QCOMPARE(failure.cause(), EvaluationFailure::Cause::OutOfRange);
    }
}

void TestNumbers::formatNumber_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");

    QTest::newRow("whole") << 70.0 << u"70"_s;
    QTest::newRow("negative") << -35.0 << u"-35"_s;
    QTest::newRow("zero") << 0.0 << u"0"_s;
    QTest::newRow("negative zero") << -0.0 << u"0"_s;
    QTest::newRow("no grouping") << 123456789012345.0 << u"123456789012345"_s;
    QTest::newRow("fraction, shortest") << 0.1 << u"0.1"_s;
    QTest::newRow("beyond 10^15, no exponent") << 1e20 << u"100000000000000000000"_s;
}

void TestNumbers::formatNumber()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(FormatNumber(value), text);
}

void TestNumbers::formatReadsBack_data()
{
    QTest::addColumn<double>("value");

    QTest::newRow("whole") << 899.0;
    QTest::newRow("negative whole") << -35.0;
    QTest::newRow("largest exact whole") << 9007199254740992.0;
    QTest::newRow("third") << 1.0 / 3;
    QTest::newRow("tiny") << std::numeric_limits<double>::denorm_min();
    QTest::newRow("largest") << std::numeric_limits<double>::max();
    QTest::newRow("negative fraction") << -12.345;
}

void TestNumbers::formatReadsBack()
{
    QFETCH(double, value);
    QCOMPARE(ParseNumber(FormatNumber(value)), value);
}

void TestNumbers::formatRefusesNonFinite()
{
    QVERIFY_THROWS_EXCEPTION(EvaluationFailure,
                             FormatNumber(std::numeric_limits<double>::infinity()));
    QVERIFY_THROWS_EXCEPTION(EvaluationFailure,
                             FormatNumber(std::numeric_limits<double>::quiet_NaN()));
}

void TestNumbers::roundHalfEven16_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("rounded");

    QTest::newRow("5.5 up to even") << 5.5 << 6;
    QTest::newRow("6.5 down to even") << 6.5 << 6;
    QTest::newRow("7.5 up to even") << 7.5 << 8;
    QTest::newRow("-1.5 to even") << -1.5 << -2;
    QTest::newRow("-2.5 to even") << -2.5 << -2;
    QTest::newRow("below half") << 7.25 << 7;
    QTest::newRow("above half") << -19.75 << -20;
    QTest::newRow("upper limit") << 32767.0 << 32767;
    QTest::newRow("rounds down onto the upper limit") << 32767.4 << 32767;
    QTest::newRow("lower limit") << -32768.0 << -32768;
    QTest::newRow("half onto the lower limit") << -32768.5 << -32768;
}

void TestNumbers::roundHalfEven16()
{
    QFETCH(double, value);
    QFETCH(int, rounded);
    QCOMPARE(RoundHalfEven16(value), rounded);
}

void TestNumbers::roundHalfEven16Refuses_data()
{
    QTest::addColumn<double>("value");

    QTest::newRow("40000") << 40000.0;
    QTest::newRow("half above the limit") << 32767.5;
    QTest::newRow("below the lower limit") << -32769.0;
    QTest::newRow("infinity") << std::numeric_limits<double>::infinity();
    QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN();
}

void TestNumbers::roundHalfEven16Refuses()
{
    QFETCH(double, value);
    try {
        RoundHalfEven16(value);
        QFAIL("rounded a value outside 16 bits");
    } catch (const EvaluationFailure &failure) {
        QCOMPARE(failure.cause(), EvaluationFailure::Cause::OutOfRange);
    }
}

void TestNumbers::floorToWhole_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("whole");

    QTest::newRow("positive") << 20.76 << 20.0;
    QTest::newRow("negative goes down") << -34.3 << -35.0;
    QTest::newRow("already whole") << 24.0 << 24.0;
}

void TestNumbers::floorToWhole()
{
    QFETCH(double, value);
    QFETCH(double, whole);
    QCOMPARE(FloorToWhole(value), whole);
}

QTEST_APPLESS_MAIN(TestNumbers)
#include "tst_numbers.moc"
