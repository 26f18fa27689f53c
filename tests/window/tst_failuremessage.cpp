// SPDX-FileCopyrightText: 2026 Squadra Velmora
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/evaluationfailure.h"
#include "window/failuremessage.h"

#include <QTest>

#include <optional>

using namespace Qt::StringLiterals;

// What the person reads when an assessment stops: for a text that is not a
// number, the field it was read from and the text; for a calculation, the
// step and why it has no result.
class TestFailureMessage : public QObject
{
    Q_OBJECT

private slots:
    void message_data();
    void message();
};

using Cause = EvaluationFailure::Cause;
using Step = EvaluationFailure::Step;

void TestFailureMessage::message_data()
{
    QTest::addColumn<Cause>("cause");
    QTest::addColumn<QString>("text");
    QTest::addColumn<std::optional<Field>>("field");
    QTest::addColumn<std::optional<Step>>("step");
    QTest::addColumn<QString>("expected");

    const std::optional<Field> noField;
    const std::optional<Step> noStep;
    QTest::newRow("weight not a number")
        << Cause::NotANumber << u"abc"_s << std::optional(Field::Peso) << noStep
        << u"Il peso \"abc\" non è un numero."_s;
    QTest::newRow("height not a number")
        << Cause::NotANumber << u"1,2,"_s << std::optional(Field::altezza) << noStep
        << u"L'altezza \"1,2,\" non è un numero."_s;
    QTest::newRow("Broca result not a number")
        << Cause::NotANumber << u"x"_s << std::optional(Field::broca) << noStep
        << u"Il peso ideale di Broca \"x\" non è un numero."_s;
    QTest::newRow("Lorenz result not a number")
        << Cause::NotANumber << u"x"_s << std::optional(Field::lorenz) << noStep
        << u"Il peso ideale di Lorenz \"x\" non è un numero."_s;
    QTest::newRow("index not a number")
        << Cause::NotANumber << u"x"_s << std::optional(Field::imc) << noStep
        << u"L'indice di massa corporea \"x\" non è un numero."_s;
    QTest::newRow("a text of no known field")
        << Cause::NotANumber << u"-"_s << noField << noStep << u"Il testo \"-\" non è un numero."_s;
    QTest::newRow("blanks stay visible in the quotes")
        << Cause::NotANumber << u" "_s << std::optional(Field::Peso) << noStep
        << u"Il peso \" \" non è un numero."_s;
    QTest::newRow("weight too large")
        << Cause::OutOfRange << u"9"_s.repeated(400) << std::optional(Field::Peso) << noStep
        << u"Il peso \"%1\" è un numero troppo grande."_s.arg(u"9"_s.repeated(400));

    QTest::newRow("division by zero")
        << Cause::DivisionByZero << QString() << noField << std::optional(Step::BodyMassIndex)
        << u"Non riesco a calcolare l'indice di massa corporea: divisione per zero."_s;
    QTest::newRow("result too large")
        << Cause::OutOfRange << QString() << noField << std::optional(Step::LorenzCorrection)
        << u"Non riesco a calcolare la correzione di Lorenz: il risultato è troppo grande."_s;
    QTest::newRow("invalid result")
        << Cause::InvalidResult << QString() << noField << std::optional(Step::SquaredHeight)
        << u"Non riesco a calcolare il quadrato dell'altezza: il risultato non è valido."_s;
    QTest::newRow("Broca's step")
        << Cause::OutOfRange << QString() << noField << std::optional(Step::Broca)
        << u"Non riesco a calcolare il peso ideale di Broca: il risultato è troppo grande."_s;
    QTest::newRow("Lorenz's step")
        << Cause::InvalidResult << QString() << noField << std::optional(Step::Lorenz)
        << u"Non riesco a calcolare il peso ideale di Lorenz: il risultato non è valido."_s;
    QTest::newRow("a step wins over the field it read")
        << Cause::OutOfRange << u"40000"_s << std::optional(Field::altezza)
        << std::optional(Step::LorenzCorrection)
        << u"Non riesco a calcolare la correzione di Lorenz: il risultato è troppo grande."_s;
}

void TestFailureMessage::message()
{
    QFETCH(Cause, cause);
    QFETCH(QString, text);
    QFETCH(std::optional<Field>, field);
    QFETCH(std::optional<Step>, step);
    QFETCH(QString, expected);

    EvaluationFailure failure(cause, text);
    if (field)
        failure.setField(*field);
    if (step)
        failure.setStep(*step);
    QCOMPARE(failureMessage(failure), expected);
}

QTEST_APPLESS_MAIN(TestFailureMessage)
#include "tst_failuremessage.moc"
