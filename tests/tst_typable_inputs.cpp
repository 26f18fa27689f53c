#include "assessment/assessment.h"
#include "assessmentoutcome.h"
#include "memoryform.h"
#include "numberreference.h"
#include "platform/evaluationfailure.h"
#include "platform/numbers.h"

#include <QTest>

#include <optional>

using namespace Qt::StringLiterals;
using namespace AssessmentOutcome;

// The weight and height fields take at most three characters, so every text a
// person can type there is checked: every text of up to three characters over
// the characters that matter to the number reader, and a few that must not.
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

// A text that shows blanks and other characters plainly in a row name.
QString quoted(const QString &text)
{
    return u"\"%1\""_s.arg(text);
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

struct Run
{
    QString weight;
    QString height;
    QString sex;

    QString describe() const
    {
        return u"weight %1, height %2, sex %3: "_s.arg(quoted(weight), quoted(height), quoted(sex));
    }
};

// The messages of a run other than the two about the input.
QStringList adviceShown(const QStringList &trace)
{
    QStringList advice;
    for (const QString &entry : trace) {
        if (entry.startsWith(u"message "_s) &&
            entry != MemoryForm::message(missingInputMessage()) &&
            entry != MemoryForm::message(implausibleHeightMessage()))
            advice.append(entry);
    }
    return advice;
}

// A run that completes: exactly one advice, `Peso` focused and then emptied as
// its last two steps, and every result field written with a whole number.
QString completedProblem(const MemoryForm &form)
{
    const QStringList &trace = form.trace;
    if (adviceShown(trace).size() != 1)
        return u"%1 advice messages"_s.arg(adviceShown(trace).size());
    if (trace.size() < 2 || trace.at(trace.size() - 2) != MemoryForm::focus(Field::Peso) ||
        trace.last() != MemoryForm::write(Field::Peso, QString()))
        return u"did not end by focusing and emptying Peso"_s;
    for (const Field field : {Field::broca, Field::lorenz, Field::imc}) {
        if (!isWholeNumber(form.Text(field)))
            return u"%1 holds %2"_s.arg(fieldName(field), quoted(form.Text(field)));
    }
    return {};
}

// A run that stops on a text that is not a number. The procedure is stopped
// at the step that read it, so what it did before that step stays done and
// nothing after it happens:
// - the input steps come first in every run: an empty field's message, the
//   focus moved to Peso and the default written in; they are no failure and
//   stay done, and that focus is the only one a stopped run may make;
// - a bad height stops the height check, before any result is written: the
//   three result fields keep what they held;
// - a bad weight stops the index step, after Broca and Lorenz are written:
//   those two writes are the last things the run did, and imc keeps its text;
// - either way no advice is shown, and Peso is not emptied.
QString stoppedProblem(const MemoryForm &form, Field failedField)
{
    const QStringList &trace = form.trace;
    if (!adviceShown(trace).isEmpty())
        return u"showed advice"_s;
    if (trace.contains(MemoryForm::write(Field::Peso, QString())))
        return u"emptied Peso"_s;
    const qsizetype inputMessage = trace.indexOf(MemoryForm::message(missingInputMessage()));
    const qsizetype focusMoves = trace.count(MemoryForm::focus(Field::Peso));
    if (focusMoves > 1 ||
        (focusMoves == 1 &&
         (inputMessage < 0 || trace.value(inputMessage + 1) != MemoryForm::focus(Field::Peso))))
        return u"moved the focus after the input steps"_s;
    if (form.Text(Field::imc) != untouched)
        return u"wrote imc"_s;
    if (failedField == Field::altezza) {
        if (form.Text(Field::broca) != untouched || form.Text(Field::lorenz) != untouched)
            return u"wrote a result before the height was read"_s;
        return {};
    }
    if (trace.size() < 2 || !trace.at(trace.size() - 2).startsWith(u"write broca "_s) ||
        !trace.last().startsWith(u"write lorenz "_s))
        return u"did not stop right after writing Broca and Lorenz"_s;
    return {};
}

QString runProblem(const Run &run)
{
    MemoryForm form({{Field::Peso, run.weight},
                     {Field::altezza, run.height},
                     {Field::scelta, run.sex},
                     {Field::broca, untouched},
                     {Field::lorenz, untouched},
                     {Field::imc, untouched}});
    std::optional<EvaluationFailure> failure;
    try {
        Command1_Click(form);
    } catch (const EvaluationFailure &raised) {
        failure = raised;
    }

    const bool inputMissing = run.weight.isEmpty() || run.height.isEmpty();
    if (form.trace.contains(MemoryForm::message(missingInputMessage())) != inputMissing)
        return u"the missing-input message was not shown exactly when a field was empty"_s;
    if (form.Text(Field::scelta) != run.sex)
        return u"changed scelta"_s;

    const std::optional<Field> expected = failingField(run.weight, run.height);
    if (!failure) {
        if (expected)
            return u"completed, but %1 is not a number"_s.arg(fieldName(*expected));
        return completedProblem(form);
    }
    if (failure->field() != expected)
        return u"stopped on %1, expected %2"_s.arg(failure->field() ? fieldName(*failure->field())
                                                                    : u"a calculation"_s,
                                                   expected ? fieldName(*expected) : u"no stop"_s);
    if (failure->text() != form.Text(*expected))
        return u"the failure names %1"_s.arg(quoted(failure->text()));
    return stoppedProblem(form, *expected);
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
            const Run run{text, height, sex};
            const QString fault = runProblem(run);
            QVERIFY2(fault.isEmpty(), qPrintable(run.describe() + fault));
        }
        for (const QString &weight : weights) {
            const Run run{weight, text, sex};
            const QString fault = runProblem(run);
            QVERIFY2(fault.isEmpty(), qPrintable(run.describe() + fault));
        }
    }
}

QTEST_APPLESS_MAIN(TestTypableInputs)
#include "tst_typable_inputs.moc"
