// SPDX-FileCopyrightText: 2026 Squadra Velmora
// SPDX-License-Identifier: GPL-3.0-or-later

// The window on the screen it is shown on, plain or doubled (the tests run it
// with QT_SCALE_FACTOR=2 too): its pictures drawn from the versions made for
// the screen's pixel ratio, pixel for pixel.

#include "picturesearch.h"
#include "window/form1.h"

#include <QPushButton>
#include <QTest>

namespace {

QString pictureFor(const QString &name, const QString &extension, qreal ratio)
{
    return QStringLiteral(PICTURES_OF_RECORD "/%1%2.%3")
        .arg(name, ratio > 1 ? QStringLiteral("@2x") : QString(), extension);
}

QImage opaque(const QImage &image)
{
    return image.convertToFormat(QImage::Format_RGB32);
}

} // namespace

class HighDpiTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void backgroundIsTheOneMadeForTheRatio();
    void buttonPictureIsTheOneMadeForTheRatio();

private:
    std::unique_ptr<Form1> m_window;
};

void HighDpiTest::init()
{
    m_window = std::make_unique<Form1>();
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

void HighDpiTest::cleanup()
{
    m_window.reset();
}

void HighDpiTest::backgroundIsTheOneMadeForTheRatio()
{
    const qreal ratio = m_window->devicePixelRatio();
    const QImage shown = m_window->grab().toImage();
    const QImage picture(pictureFor(QStringLiteral("background"), QStringLiteral("jpg"), ratio));
    QVERIFY(!picture.isNull());

    // Left of the fields, above the index caption, no control covers it.
    const QRect uncovered(0, 170, 150, 220);
    const QRect pixels(uncovered.topLeft() * ratio, uncovered.size() * ratio);
    QCOMPARE(opaque(shown.copy(pixels)), opaque(picture.copy(pixels)));
}

void HighDpiTest::buttonPictureIsTheOneMadeForTheRatio()
{
    auto *button = m_window->findChild<QPushButton *>(QStringLiteral("Command1"));
    QVERIFY(button);
    const QImage picture(
        pictureFor(QStringLiteral("pencil"), QStringLiteral("gif"), button->devicePixelRatio()));
    QVERIFY(!picture.isNull());
    QVERIFY(showsPicture(button->grab().toImage(), picture));
}

QTEST_MAIN(HighDpiTest)
#include "tst_highdpi.moc"
