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
    void picturesOfRecordHaveTheirSizes_data();
    void picturesOfRecordHaveTheirSizes();
    void bakedPicturesKeepEveryPixel_data();
    void bakedPicturesKeepEveryPixel();
    void rawPicturesAreDrawnWhereTheyLie_data();
    void rawPicturesAreDrawnWhereTheyLie();
    void windowIconHasEverySize_data();
    void windowIconHasEverySize();
    void denseScreensGetTheSharpPictures();
};

void TestPictures::picturesOfRecordHaveTheirSizes_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QSize>("size");

    QTest::newRow("background") << u"background.jpg"_s << QSize(640, 480);
    QTest::newRow("background at 2x") << u"background@2x.jpg"_s << QSize(1280, 960);
    QTest::newRow("pencil") << u"pencil.gif"_s << QSize(83, 18);
    QTest::newRow("pencil at 2x") << u"pencil@2x.gif"_s << QSize(166, 36);
    QTest::newRow("icon") << u"icon.ico"_s << QSize(32, 32);
    QTest::newRow("icon at 64") << u"icons/hicolor/64x64/apps/velmora.png"_s << QSize(64, 64);
    QTest::newRow("icon at 128") << u"icons/hicolor/128x128/apps/velmora.png"_s << QSize(128, 128);
    QTest::newRow("icon at 256") << u"icons/hicolor/256x256/apps/velmora.png"_s << QSize(256, 256);
}

void TestPictures::picturesOfRecordHaveTheirSizes()
{
    QFETCH(QString, source);
    QFETCH(QSize, size);
    QCOMPARE(pictureOfRecord(source).size(), size);
}

void TestPictures::bakedPicturesKeepEveryPixel_data()
{
    QTest::addColumn<QImage>("baked");
    QTest::addColumn<QString>("source");

    QTest::newRow("background, raw")
        << rawPicture(u":/pictures/background.pixels"_s) << u"background.jpg"_s;
    QTest::newRow("background at 2x, PNG")
        << QImageReader(u":/pictures/background@2x.png"_s, "png").read() << u"background@2x.jpg"_s;
    QTest::newRow("pencil, raw, transparent edges")
        << rawPicture(u":/pictures/pencil.pixels"_s) << u"pencil.gif"_s;
    QTest::newRow("pencil at 2x, raw")
        << rawPicture(u":/pictures/pencil@2x.pixels"_s) << u"pencil@2x.gif"_s;
    QTest::newRow("icon, raw, 16 colours and a mask")
        << rawPicture(u":/pictures/icon.pixels"_s) << u"icon.ico"_s;
    QTest::newRow("icon at 64, raw, from PNG")
        << rawPicture(u":/pictures/icon-64.pixels"_s) << u"icons/hicolor/64x64/apps/velmora.png"_s;
    QTest::newRow("icon at 128, raw") << rawPicture(u":/pictures/icon-128.pixels"_s)
                                      << u"icons/hicolor/128x128/apps/velmora.png"_s;
    QTest::newRow("icon at 256, raw") << rawPicture(u":/pictures/icon-256.pixels"_s)
                                      << u"icons/hicolor/256x256/apps/velmora.png"_s;
}

void TestPictures::bakedPicturesKeepEveryPixel()
{
    QFETCH(QImage, baked);
    QFETCH(QString, source);

    const QImage original = pictureOfRecord(source);
    QVERIFY2(!original.isNull(), qPrintable(source));
    QCOMPARE(baked.size(), original.size());
    QCOMPARE(drawn(baked), drawn(original));
}

void TestPictures::rawPicturesAreDrawnWhereTheyLie_data()
{
    QTest::addColumn<QString>("resource");

    QTest::newRow("background") << u":/pictures/background.pixels"_s;
    QTest::newRow("pencil") << u":/pictures/pencil.pixels"_s;
    QTest::newRow("pencil at 2x") << u":/pictures/pencil@2x.pixels"_s;
    QTest::newRow("icon") << u":/pictures/icon.pixels"_s;
    QTest::newRow("icon at 64") << u":/pictures/icon-64.pixels"_s;
    QTest::newRow("icon at 128") << u":/pictures/icon-128.pixels"_s;
    QTest::newRow("icon at 256") << u":/pictures/icon-256.pixels"_s;
}

// A compressed or misaligned resource would still show, through a copy that
// costs time and memory at every start.
void TestPictures::rawPicturesAreDrawnWhereTheyLie()
{
    QFETCH(QString, resource);

    const QResource stored(resource);
    QCOMPARE(rawPicture(resource).constBits(), stored.data() + sizeof(RawPictureHeader));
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
