// SPDX-FileCopyrightText: 2026 Squadra Velmora
// SPDX-License-Identifier: GPL-3.0-or-later

#include "assessment/assessment.h"
#include "memoryform.h"

#include <QTest>

using namespace Qt::StringLiterals;

// What one press of the assessment button costs in the logic alone: reading
// the fields, the three results, the advice, and readying the form again.
class BenchCommand1 : public QObject
{
    Q_OBJECT

private slots:
    void press_data();
    void press();
};

void BenchCommand1::press_data()
{
    QTest::addColumn<QString>("weight");
    QTest::addColumn<QString>("height");
    QTest::addColumn<QString>("sex");

    QTest::newRow("complete input, advice only") << u"80"_s << u"180"_s << u"Maschio"_s;
    QTest::newRow("empty input, defaults message too") << QString() << QString() << QString();
    QTest::newRow("implausible height, joke message too") << u"80"_s << u"60"_s << u"Femmina"_s;
}

void BenchCommand1::press()
{
    QFETCH(QString, weight);
    QFETCH(QString, height);
    QFETCH(QString, sex);
    const QHash<Field, QString> texts{
        {Field::Peso, weight}, {Field::altezza, height}, {Field::scelta, sex}};

    QBENCHMARK
    {
        MemoryForm form(texts);
        Command1_Click(form);
    }
}

QTEST_GUILESS_MAIN(BenchCommand1)
#include "bench_command1.moc"
