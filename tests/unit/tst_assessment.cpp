// SPDX-FileCopyrightText: 2026 Squadra Velmora
// SPDX-License-Identifier: GPL-3.0-or-later

#include "assessment/advice.h"
#include "assessment/assessment.h"
#include "expectedmessages.h"
#include "memoryform.h"
#include "platform/evaluationfailure.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace ExpectedMessages;

namespace {

QString write(Field field, const QString &text)
{
    return MemoryForm::write(field, text);
}

QString message(const QString &prompt)
{
    return MemoryForm::message(prompt);
}

const QString focusWeight = MemoryForm::focus(Field::Peso);

// The writes of a run that gets as far as the results.
QStringList results(const QString &broca, const QString &lorenz, const QString &imc)
{
    return {write(Field::broca, broca), write(Field::lorenz, lorenz), write(Field::imc, imc)};
}

// The end of every completed run: the advice, then the form readied for the next person.
QStringList adviceAndReset(const QString &advice)
{
    return {message(advice), focusWeight, write(Field::Peso, QString())};
}

QString stepName(std::optional<EvaluationFailure::Step> step)
{
    using Step = EvaluationFailure::Step;
    if (!step)
        return {};
    switch (*step) {
    case Step::Broca:
        return u"Broca"_s;
    case Step::LorenzCorrection:
        return u"Lorenz correction"_s;
    case Step::Lorenz:
        return u"Lorenz"_s;
    case Step::SquaredHeight:
        return u"squared height"_s;
    case Step::BodyMassIndex:
        return u"body-mass index"_s;
    }
    return u"unknown step"_s;
}

// What a failure says, in one comparable line.
QString describe(const EvaluationFailure &failure)
{
    const QString field = failure.field() ? fieldName(*failure.field()) : QString();
    return u"%1 %2 \"%3\" %4"_s
        .arg(QString::fromLatin1(failure.what()), field, failure.text(), stepName(failure.step()))
        .simplified();
}

} // namespace

class TestAssessment : public QObject
{
    Q_OBJECT

private slots:
    void run_data();
    void run();
    void twoPressesInARow();
    void readsEveryValueAfresh();
    void advice_data();
    void advice();
    void adviceStopsOnBadIndex();
};

void TestAssessment::run_data()
{
    QTest::addColumn<QString>("weight");
    QTest::addColumn<QString>("height");
    QTest::addColumn<QString>("sex");
    QTest::addColumn<QStringList>("trace");
    QTest::addColumn<QString>("failure");

    QTest::newRow("typical: 80 kg, 180 cm, man")
        << u"80"_s << u"180"_s << u"Maschio"_s
        << results(u"80"_s, u"72"_s, u"24"_s) + adviceAndReset(normal) << QString();

    QTest::newRow("missing weight becomes 60")
        << QString() << u"180"_s << QString()
        << QStringList{message(missingInput), focusWeight, write(Field::Peso, u"60"_s)} +
               results(u"80"_s, u"72"_s, u"18"_s) + adviceAndReset(maleUnderweight)
        << QString();
    QTest::newRow("missing height becomes 170, weight kept")
        << u"80"_s << QString() << QString()
        << QStringList{message(missingInput), focusWeight, write(Field::altezza, u"170"_s)} +
               results(u"70"_s, u"65"_s, u"27"_s) + adviceAndReset(overweight)
        << QString();
    QTest::newRow("both missing: one message, both defaults")
        << QString() << QString() << QString()
        << QStringList{message(missingInput), focusWeight, write(Field::Peso, u"60"_s),
                       write(Field::altezza, u"170"_s)} +
               results(u"70"_s, u"65"_s, u"20"_s) + adviceAndReset(normal)
        << QString();

    QTest::newRow("height 70 is a joke, replaced by 170")
        << u"60"_s << u"70"_s << QString()
        << QStringList{message(implausibleHeight), write(Field::altezza, u"170"_s)} +
               results(u"70"_s, u"65"_s, u"20"_s) + adviceAndReset(normal)
        << QString();
    QTest::newRow("height 71 is taken as it is")
        << u"60"_s << u"71"_s << QString()
        << results(u"-29"_s, u"-9"_s, u"119"_s) + adviceAndReset(obesity2) << QString();
    QTest::newRow("negative height is a joke too")
        << u"60"_s << u"-5"_s << QString()
        << QStringList{message(implausibleHeight), write(Field::altezza, u"170"_s)} +
               results(u"70"_s, u"65"_s, u"20"_s) + adviceAndReset(normal)
        << QString();

    QTest::newRow("Lorenz 170: 5 exactly")
        << u"60"_s << u"170"_s << QString()
        << results(u"70"_s, u"65"_s, u"20"_s) + adviceAndReset(normal) << QString();
    QTest::newRow("Lorenz 172: 5.5 rounds to 6")
        << u"60"_s << u"172"_s << QString()
        << results(u"72"_s, u"66"_s, u"20"_s) + adviceAndReset(normal) << QString();
    QTest::newRow("Lorenz 176: 6.5 rounds to 6")
        << u"60"_s << u"176"_s << QString()
        << results(u"76"_s, u"70"_s, u"19"_s) + adviceAndReset(maleUnderweight) << QString();
    QTest::newRow("Lorenz 144: -1.5 rounds to -2")
        << u"60"_s << u"144"_s << QString()
        << results(u"44"_s, u"46"_s, u"28"_s) + adviceAndReset(overweight) << QString();

    QTest::newRow("decimal comma in the weight")
        << u"72,5"_s << u"180"_s << QString()
        << results(u"80"_s, u"72"_s, u"22"_s) + adviceAndReset(normal) << QString();
    QTest::newRow("negative weight: index -35, underweight")
        << u"-99"_s << u"170"_s << QString()
        << results(u"70"_s, u"65"_s, u"-35"_s) + adviceAndReset(maleUnderweight) << QString();

    QTest::newRow("bad height: nothing written")
        << u"60"_s << u"abc"_s << QString() << QStringList() << u"not a number altezza \"abc\""_s;
    QTest::newRow("bad weight: Broca and Lorenz written, nothing after")
        << u"abc"_s << u"170"_s << QString()
        << QStringList{write(Field::broca, u"70"_s), write(Field::lorenz, u"65"_s)}
        << u"not a number Peso \"abc\""_s;
    QTest::newRow("blank weight is not missing, it is bad")
        << u" "_s << u"170"_s << QString()
        << QStringList{write(Field::broca, u"70"_s), write(Field::lorenz, u"65"_s)}
        << u"not a number Peso \" \""_s;
    QTest::newRow("largest Lorenz correction that fits 16 bits")
        << u"60"_s << u"131218"_s << QString()
        << results(u"131118"_s, u"98351"_s, u"0"_s) + adviceAndReset(maleUnderweight) << QString();
    QTest::newRow("Lorenz correction beyond 16 bits: Broca written, then stop")
        << u"60"_s << u"131220"_s << QString() << QStringList{write(Field::broca, u"131120"_s)}
        << u"value out of range \"32767.5\" Lorenz correction"_s;
}

void TestAssessment::run()
{
    QFETCH(QString, weight);
    QFETCH(QString, height);
    QFETCH(QString, sex);
    QFETCH(QStringList, trace);
    QFETCH(QString, failure);

    MemoryForm form({{Field::Peso, weight}, {Field::altezza, height}, {Field::scelta, sex}});
    QString failed;
    try {
        Command1_Click(form);
    } catch (const EvaluationFailure &raised) {
        failed = describe(raised);
    }
    QCOMPARE(form.trace, trace);
    QCOMPARE(failed, failure);
}

void TestAssessment::twoPressesInARow()
{
    MemoryForm form({{Field::Peso, u"80"_s}, {Field::altezza, u"180"_s}});
    Command1_Click(form);
    form.trace.clear();
    Command1_Click(form);
    const QStringList expected =
        QStringList{message(missingInput), focusWeight, write(Field::Peso, u"60"_s)} +
        results(u"80"_s, u"72"_s, u"18"_s) + adviceAndReset(maleUnderweight);
    QCOMPARE(form.trace, expected);
    QCOMPARE(form.Text(Field::altezza), u"180"_s);
}

void TestAssessment::readsEveryValueAfresh()
{
    MemoryForm form({{Field::Peso, u"80"_s}, {Field::altezza, u"180"_s}});
    Command1_Click(form);
    const QList<Field> procedure{Field::Peso,    Field::altezza, Field::Peso,    Field::altezza,
                                 Field::altezza, Field::altezza, Field::altezza, Field::broca,
                                 Field::altezza, Field::altezza, Field::Peso};
    // The man's bands: one bound for the open rows, two for the three between.
    const QList<Field> advice = QList<Field>{Field::scelta} + QList<Field>(8, Field::imc);
    QCOMPARE(form.reads, procedure + advice);
}

void TestAssessment::advice_data()
{
    QTest::addColumn<QString>("sex");
    QTest::addColumn<QString>("index");
    QTest::addColumn<QString>("advice");

    const QString male = u"Maschio"_s;
    const QString female = u"Femmina"_s;
    QTest::newRow("man, negative") << male << u"-35"_s << maleUnderweight;
    QTest::newRow("man, 19") << male << u"19"_s << maleUnderweight;
    QTest::newRow("man, 20") << male << u"20"_s << normal;
    QTest::newRow("man, 24") << male << u"24"_s << normal;
    QTest::newRow("man, 25") << male << u"25"_s << overweight;
    QTest::newRow("man, 29") << male << u"29"_s << overweight;
    QTest::newRow("man, 30") << male << u"30"_s << maleObesity1;
    QTest::newRow("man, 39") << male << u"39"_s << maleObesity1;
    QTest::newRow("man, 40") << male << u"40"_s << obesity2;
    QTest::newRow("woman, negative") << female << u"-35"_s << femaleUnderweight;
    QTest::newRow("woman, 18") << female << u"18"_s << femaleUnderweight;
    QTest::newRow("woman, 19") << female << u"19"_s << normal;
    QTest::newRow("woman, 23") << female << u"23"_s << normal;
    QTest::newRow("woman, 24") << female << u"24"_s << overweight;
    QTest::newRow("woman, 28") << female << u"28"_s << overweight;
    QTest::newRow("woman, 29") << female << u"29"_s << femaleObesity1;
    QTest::newRow("woman, 39") << female << u"39"_s << femaleObesity1;
    QTest::newRow("woman, 40") << female << u"40"_s << obesity2;
    QTest::newRow("no choice is a man") << QString() << u"19"_s << maleUnderweight;
    QTest::newRow("lower-case femmina is a man") << u"femmina"_s << u"19"_s << maleUnderweight;
    QTest::newRow("Femmina with a blank is a man") << u"Femmina "_s << u"24"_s << normal;
    QTest::newRow("anything else is a man") << u"sesso"_s << u"29"_s << overweight;
}

void TestAssessment::advice()
{
    QFETCH(QString, sex);
    QFETCH(QString, index);
    QFETCH(QString, advice);

    MemoryForm form({{Field::scelta, sex}, {Field::imc, index}});
    ShowWeightClassAdvice(form);
    QCOMPARE(form.trace, QStringList{message(advice)});
}

void TestAssessment::adviceStopsOnBadIndex()
{
    MemoryForm form({{Field::imc, u"x"_s}});
    QVERIFY_THROWS_EXCEPTION(EvaluationFailure, ShowWeightClassAdvice(form));
    QVERIFY(form.trace.isEmpty());
}

QTEST_APPLESS_MAIN(TestAssessment)
#include "tst_assessment.moc"
