// SPDX-FileCopyrightText: 2026 Squadra Velmora
// SPDX-License-Identifier: GPL-3.0-or-later

#include "assessment/assessment.h"
#include "assessmentoutcome.h"
#include "expectedmessages.h"
#include "memoryform.h"
#include "numberreference.h"
#include "platform/evaluationfailure.h"
#include "platform/numbers.h"

#include <QTest>

#include <optional>

using namespace Qt::StringLiterals;
using namespace AssessmentOutcome;
using ExpectedMessages::missingInput;

// The weight and height fields take at most three characters, so short texts
// are checked exhaustively: every text of up to three characters over an
// alphabet of the characters that matter to the number reader and a few that
// must not.
// Each text is read by the number reader and held against the grammar and a
// second conversion; then it is run through the whole assessment as the weight
// against a set of heights, and as the height against a set of weights, with
// each choice of sex.

namespace {

// Digits, sign, separators, the blank, the letters of exponents and
// hexadecimal, one more letter and an accented one an Italian keyboard types.
const QString alphabet = u"0123456789+-., exaè"_s;
constexpr int longestText = 3;

// Empty (the default), the joke heights and their bound, the extremes and one
// that is not a number; likewise for the weights.
const QStringList heights{u""_s, u"70"_s, u"71"_s, u"170"_s, u"999"_s, u"x"_s};
const QStringList weights{u""_s, u"60"_s, u"0"_s, u"-99"_s, u"999"_s, u"x"_s};
const QStringList sexes{u""_s, u"Maschio"_s, u"Femmina"_s};

// What the result fields hold before a run: not a number, so a field the run
// should have written and did not shows up when it is read back.
const QString untouched = u"?"_s;

void appendTexts(QStringList &texts, const QString &prefix, int room)
{
    texts.append(prefix);
    if (room == 0)
        return;
    for (const QChar c : alphabet)
        appendTexts(texts, prefix + c, room - 1);
}

QStringList typableTexts()
{
    QStringList texts;
    appendTexts(texts, QString(), longestText);
    return texts;
}

// Checks the reader on one text; returns what is wrong, or nothing.
QString readerProblem(const QString &text)
{
    const bool isNumber = NumberReference::isNumber(text);
    try {
        const double value = ParseNumber(text);
        if (!isNumber)
            return u"accepted a text outside the grammar"_s;
        const double expected = NumberReference::value(text);
        if (!NumberReference::sameValue(value, expected))
            return u"read %1, strtod reads %2"_s.arg(value).arg(expected);
    } catch (const EvaluationFailure &failure) {
        if (isNumber)
            return u"refused a number"_s;
        if (failure.cause() != EvaluationFailure::Cause::NotANumber || failure.text() != text)
            return u"refused it with the wrong cause or text"_s;
    }
    return {};
}

struct Inputs
{
    QString weight;
    QString height;
    QString sex;

    QString describe() const
    {
        return u"weight %1, height %2, sex %3: "_s.arg(quoted(weight), quoted(height), quoted(sex));
    }
};

Fields fieldsOf(const MemoryForm &form)
{
    return {form.Text(Field::Peso),   form.Text(Field::altezza), form.Text(Field::broca),
            form.Text(Field::lorenz), form.Text(Field::imc),     form.Text(Field::scelta)};
}

// The in-memory form records the order of the steps too: a completed run
// ends by focusing and then emptying Peso; a stopped run moves the focus only
// right after the missing-input message, and one stopped by the weight stops
// right after writing Broca and Lorenz.
QString orderProblem(const QStringList &trace, const Run &run)
{
    if (!run.stopped) {
        if (trace.size() < 2 || trace.at(trace.size() - 2) != MemoryForm::focus(Field::Peso) ||
            trace.last() != MemoryForm::write(Field::Peso, QString()))
            return u"did not end by focusing and emptying Peso"_s;
        return {};
    }
    const qsizetype inputMessage = trace.indexOf(MemoryForm::message(missingInput));
    const qsizetype focusMoves = trace.count(MemoryForm::focus(Field::Peso));
    if (focusMoves > 1 ||
        (focusMoves == 1 &&
         (inputMessage < 0 || trace.value(inputMessage + 1) != MemoryForm::focus(Field::Peso))))
        return u"moved the focus after the input steps"_s;
    if (run.stoppedOn == Field::Peso &&
        (trace.size() < 2 || !trace.at(trace.size() - 2).startsWith(u"write broca "_s) ||
         !trace.last().startsWith(u"write lorenz "_s)))
        return u"did not stop right after writing Broca and Lorenz"_s;
    return {};
}

QString runProblem(const Inputs &inputs)
{
    MemoryForm form({{Field::Peso, inputs.weight},
                     {Field::altezza, inputs.height},
                     {Field::scelta, inputs.sex},
                     {Field::broca, untouched},
                     {Field::lorenz, untouched},
                     {Field::imc, untouched}});
    Run run;
    run.before = fieldsOf(form);
    try {
        Command1_Click(form);
    } catch (const EvaluationFailure &failure) {
        run.stopped = true;
        run.stoppedOn = failure.field();
        run.stoppedText = failure.text();
    }
    run.after = fieldsOf(form);
    run.messages = form.prompts;
    run.focus =
        form.trace.contains(MemoryForm::focus(Field::Peso)) ? Focus::Weight : Focus::Unmoved;
    const QString broken = problem(run);
    return broken.isEmpty() ? orderProblem(form.trace, run) : broken;
}

} // namespace

class TestTypableInputs : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void everyText_data();
    void everyText();
};

void TestTypableInputs::initTestCase()
{
    qInfo("%lld texts of up to %d characters over \"%s\", each run %lld times",
          qlonglong(typableTexts().size()), longestText, qPrintable(alphabet),
          qlonglong((heights.size() + weights.size()) * sexes.size()));
}

void TestTypableInputs::everyText_data()
{
    QTest::addColumn<QString>("text");
    for (const QString &text : typableTexts())
        QTest::newRow(qPrintable(quoted(text))) << text;
}

void TestTypableInputs::everyText()
{
    QFETCH(QString, text);

    const QString readerFault = readerProblem(text);
    QVERIFY2(readerFault.isEmpty(), qPrintable(readerFault));

    for (const QString &sex : sexes) {
        for (const QString &height : heights) {
            const Inputs inputs{text, height, sex};
            const QString fault = runProblem(inputs);
            QVERIFY2(fault.isEmpty(), qPrintable(inputs.describe() + fault));
        }
        for (const QString &weight : weights) {
            const Inputs inputs{weight, text, sex};
            const QString fault = runProblem(inputs);
            QVERIFY2(fault.isEmpty(), qPrintable(inputs.describe() + fault));
        }
    }
}

QTEST_APPLESS_MAIN(TestTypableInputs)
#include "tst_typable_inputs.moc"
