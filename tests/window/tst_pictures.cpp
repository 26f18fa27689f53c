// SPDX-FileCopyrightText: 2026 Squadra Velmora
// SPDX-License-Identifier: GPL-3.0-or-later

#include "resources/rawpicture.h"
#include "window/pictures.h"
#include "window/rawpicture.h"

#include <QIcon>
#include <QImage>
#include <QImageReader>
#include <QPixmap>
#include <QResource>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

QImage pictureOfRecord(const QString &name)
{
    return QImage(QStringLiteral(PICTURES_OF_RECORD "/") + name);
}

// Pixels as they are drawn, whatever format holds them; a name ending in @2x
// gives the picture of record its pixel density, which is not compared here.
QImage drawn(const QImage &image)
{
    QImage pixels = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    pixels.setDevicePixelRatio(1);
    return pixels;
}

} // namespace

// The pictures the build bakes for the program: the same pixels as the JPEG,
// GIF, ICO and PNG files they come from, shown without a copy, and the
// sharper ones on a dense screen.
class TestPictures : public QObject
{
    Q_OBJECT

private slots:
    void bakedPictures_data();
    void bakedPictures();
    void windowIconHasEverySize_data();
    void windowIconHasEverySize();
    void denseScreensGetTheSharpPictures();
};

void TestPictures::bakedPictures_data()
{
    QTest::addColumn<QString>("baked");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QSize>("size");

    QTest::newRow("background") << u":/pictures/background.pixels"_s << u"background.jpg"_s
                                << QSize(640, 480);
    QTest::newRow("background at 2x, PNG")
        << u":/pictures/background@2x.png"_s << u"background@2x.jpg"_s << QSize(1280, 960);
    QTest::newRow("pencil, transparent edges")
        << u":/pictures/pencil.pixels"_s << u"pencil.gif"_s << QSize(83, 18);
    QTest::newRow("pencil at 2x") << u":/pictures/pencil@2x.pixels"_s << u"pencil@2x.gif"_s
                                  << QSize(166, 36);
    QTest::newRow("icon, 16 colours and a mask")
        << u":/pictures/icon.pixels"_s << u"icon.ico"_s << QSize(32, 32);
    QTest::newRow("icon at 64, from PNG")
        << u":/pictures/icon-64.pixels"_s << u"icons/hicolor/64x64/apps/velmora.png"_s
        << QSize(64, 64);
    QTest::newRow("icon at 128") << u":/pictures/icon-128.pixels"_s
                                 << u"icons/hicolor/128x128/apps/velmora.png"_s << QSize(128, 128);
    QTest::newRow("icon at 256") << u":/pictures/icon-256.pixels"_s
                                 << u"icons/hicolor/256x256/apps/velmora.png"_s << QSize(256, 256);
}

// Each picture of record has its size, and the picture baked from it every
// pixel of it. A raw one is drawn from where it lies: a compressed or
// misaligned resource would still show, through a copy that costs time and
// memory at every start.
void TestPictures::bakedPictures()
{
    QFETCH(QString, baked);
    QFETCH(QString, source);
    QFETCH(QSize, size);

    const QImage original = pictureOfRecord(source);
    QCOMPARE(original.size(), size);
    const bool raw = baked.endsWith(u".pixels");
    const QImage image = raw ? rawPicture(baked) : QImageReader(baked, "png").read();
    QCOMPARE(drawn(image), drawn(original));
    if (raw) {
        const QResource stored(baked);
        QCOMPARE(image.constBits(), stored.data() + sizeof(RawPictureHeader));
    }
}

void TestPictures::windowIconHasEverySize_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("source");

    QTest::newRow("32, the picture of record") << 32 << u"icon.ico"_s;
    QTest::newRow("64 from the hicolor set") << 64 << u"icons/hicolor/64x64/apps/velmora.png"_s;
    QTest::newRow("128 from the hicolor set") << 128 << u"icons/hicolor/128x128/apps/velmora.png"_s;
    QTest::newRow("256 from the hicolor set") << 256 << u"icons/hicolor/256x256/apps/velmora.png"_s;
}

// Window managers and task switchers take the size they show from the icon's
// sizes; one that is missing would be scaled up from a smaller one.
void TestPictures::windowIconHasEverySize()
{
    QFETCH(int, size);
    QFETCH(QString, source);

    const QIcon icon = programIcon();
    QVERIFY(icon.availableSizes().contains(QSize(size, size)));
    QCOMPARE(drawn(icon.pixmap(QSize(size, size), 1).toImage()), drawn(pictureOfRecord(source)));
}

void TestPictures::denseScreensGetTheSharpPictures()
{
    const QImage background = backgroundPicture(2);
    QCOMPARE(background.devicePixelRatio(), 2.0);
    QCOMPARE(drawn(background), drawn(pictureOfRecord(u"background@2x.jpg"_s)));

    const QPixmap pencil = pencilIcon().pixmap(QSize(83, 18), 2);
    QCOMPARE(drawn(pencil.toImage()), drawn(pictureOfRecord(u"pencil@2x.gif"_s)));

    // A title bar's icon of 32 points is 64 pixels across.
    const QPixmap icon = programIcon().pixmap(QSize(32, 32), 2);
    QCOMPARE(drawn(icon.toImage()),
             drawn(pictureOfRecord(u"icons/hicolor/64x64/apps/velmora.png"_s)));
}

QTEST_MAIN(TestPictures)
#include "tst_pictures.moc"
