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
// GIF and ICO files they come from, shown without a copy, and the sharper
// ones on a dense screen.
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
}

// A compressed or misaligned resource would still show, through a copy that
// costs time and memory at every start.
void TestPictures::rawPicturesAreDrawnWhereTheyLie()
{
    QFETCH(QString, resource);

    const QResource stored(resource);
    QCOMPARE(rawPicture(resource).constBits(), stored.data() + sizeof(RawPictureHeader));
}

void TestPictures::denseScreensGetTheSharpPictures()
{
    const QPixmap background = backgroundPicture(2);
    QCOMPARE(background.devicePixelRatio(), 2.0);
    QCOMPARE(drawn(background.toImage()), drawn(pictureOfRecord(u"background@2x.jpg"_s)));

    const QPixmap pencil = pencilIcon().pixmap(QSize(83, 18), 2);
    QCOMPARE(drawn(pencil.toImage()), drawn(pictureOfRecord(u"pencil@2x.gif"_s)));
}

QTEST_MAIN(TestPictures)
#include "tst_pictures.moc"
