// SPDX-FileCopyrightText: 2026 Squadra Velmora
// SPDX-License-Identifier: GPL-3.0-or-later

// The ICO files of record as Windows reads them: which images each holds, and
// what Qt's reader hides, the colour under each masked pixel. Windows draws a
// masked pixel as the screen XOR that colour: only black leaves it untouched.

#include <QColor>
#include <QFile>
#include <QImageReader>
#include <QTest>
#include <QtEndian>

using namespace Qt::StringLiterals;

namespace {

QString pathOfRecord(const QString &name)
{
    return QStringLiteral(PICTURES_OF_RECORD "/") + name;
}

struct IcoImage
{
    int size = 0;
    int bits = 0;
    QByteArray data; // a bitmap (header, palette, colours, mask) or a PNG

    bool isPng() const { return data.startsWith("\x89PNG"); }
    QString name() const
    {
        return u"%1x%1, %2 bits%3"_s.arg(size).arg(bits).arg(isPng() ? u", PNG"_s : QString());
    }
};

template <typename T> T at(const QByteArray &data, qsizetype offset)
{
    return qFromLittleEndian<T>(data.constData() + offset);
}

// The images of an ICO file in the order of its directory; none when the file
// is missing or its directory points outside it.
QList<IcoImage> icoImages(const QString &name)
{
    QFile file(pathOfRecord(name));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray ico = file.readAll();
    if (ico.size() < 6)
        return {};
    QList<IcoImage> images;
    const int count = at<quint16>(ico, 4);
    for (int i = 0; i < count; ++i) {
        const qsizetype entry = 6 + 16 * i;
        if (entry + 16 > ico.size())
            return {};
        const quint32 length = at<quint32>(ico, entry + 8);
        const quint32 offset = at<quint32>(ico, entry + 12);
        if (offset > ico.size() || length > ico.size() - offset)
            return {};
        const quint8 width = ico.at(entry);
        images.append({width ? width : 256, at<quint16>(ico, entry + 6), ico.mid(offset, length)});
    }
    return images;
}

qsizetype stride(int size, int bits)
{
    return (qsizetype(size) * bits + 31) / 32 * 4;
}

// Where a bitmap's palette ends and its colours begin.
qsizetype coloursAt(const QByteArray &bitmap, int bits)
{
    const quint32 used = at<quint32>(bitmap, 32);
    const qsizetype entries = bits > 8 ? 0 : used ? used : 1 << bits;
    return at<quint32>(bitmap, 0) + 4 * entries;
}

// The red, green and blue of a bitmap's pixel, rows counted from the top.
QRgb colourAt(const QByteArray &bitmap, int size, int bits, int x, int y)
{
    const qsizetype row = coloursAt(bitmap, bits) + stride(size, bits) * (size - 1 - y);
    const auto byte = [&](qsizetype offset) { return quint8(bitmap.at(offset)); };
    if (bits > 8) {
        const qsizetype pixel = row + x * bits / 8;
        return qRgb(byte(pixel + 2), byte(pixel + 1), byte(pixel));
    }
    const int perByte = 8 / bits;
    const int index =
        (byte(row + x / perByte) >> (8 - bits * (x % perByte + 1))) & ((1 << bits) - 1);
    const qsizetype entry = at<quint32>(bitmap, 0) + 4 * index;
    return qRgb(byte(entry + 2), byte(entry + 1), byte(entry));
}

bool masked(const QByteArray &bitmap, int size, int bits, int x, int y)
{
    const qsizetype mask = coloursAt(bitmap, bits) + stride(size, bits) * size;
    const qsizetype row = mask + stride(size, 1) * (size - 1 - y);
    return (quint8(bitmap.at(row + x / 8)) >> (7 - x % 8)) & 1;
}

QImage drawn(const QImage &image)
{
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

} // namespace

class TestIcoFiles : public QObject
{
    Q_OBJECT

private slots:
    void filesHoldTheirImages_data();
    void filesHoldTheirImages();
    void maskedPixelsAreBlack_data();
    void maskedPixelsAreBlack();
    void exeIconKeepsTheImageOfRecord();
    void fullColourImagesAreTheHicolorOnes_data();
    void fullColourImagesAreTheHicolorOnes();
};

void TestIcoFiles::filesHoldTheirImages_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("images");

    QTest::newRow("icon.ico: 32x32 in 16 colours, as the window describes it")
        << u"icon.ico"_s << QStringList{u"32x32, 4 bits"_s};
    // Windows takes the small and the large icon at 16 and 32 pixels times
    // the scale: 100, 125, 150 and 200 %; Explorer's largest views take 256.
    QTest::newRow("icon-windows.ico: that, and full colour at every scale")
        << u"icon-windows.ico"_s
        << QStringList{u"16x16, 32 bits"_s, u"20x20, 32 bits"_s, u"24x24, 32 bits"_s,
                       u"32x32, 4 bits"_s,  u"32x32, 32 bits"_s, u"40x40, 32 bits"_s,
                       u"48x48, 32 bits"_s, u"64x64, 32 bits"_s, u"256x256, 32 bits, PNG"_s};
}

void TestIcoFiles::filesHoldTheirImages()
{
    QFETCH(QString, file);
    QFETCH(QStringList, images);

    QStringList names;
    for (const IcoImage &image : icoImages(file))
        names.append(image.name());
    QCOMPARE(names, images);
}

void TestIcoFiles::maskedPixelsAreBlack_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("index");

    for (const QString &file : {u"icon.ico"_s, u"icon-windows.ico"_s}) {
        const QList<IcoImage> images = icoImages(file);
        QVERIFY2(!images.isEmpty(), qPrintable(file + u" cannot be read"_s));
        for (int i = 0; i < images.size(); ++i) {
            if (!images[i].isPng())
                QTest::addRow("%s, %s", qPrintable(file), qPrintable(images[i].name()))
                    << file << i;
        }
    }
}

void TestIcoFiles::maskedPixelsAreBlack()
{
    QFETCH(QString, file);
    QFETCH(int, index);

    const IcoImage image = icoImages(file).at(index);
    QVERIFY2(image.data.size() >= 40, "no bitmap header");
    QCOMPARE(at<qint32>(image.data, 4), image.size);
    QCOMPARE(at<qint32>(image.data, 8), 2 * image.size);
    const qsizetype end = coloursAt(image.data, image.bits) +
                          (stride(image.size, image.bits) + stride(image.size, 1)) * image.size;
    QVERIFY2(image.data.size() >= end, "the colours and the mask run past the image");
    QStringList tinted;
    int maskedPixels = 0;
    for (int y = 0; y < image.size; ++y) {
        for (int x = 0; x < image.size; ++x) {
            if (!masked(image.data, image.size, image.bits, x, y))
                continue;
            ++maskedPixels;
            const QRgb colour = colourAt(image.data, image.size, image.bits, x, y);
            if (colour != qRgb(0, 0, 0))
                tinted.append(u"(%1, %2) %3"_s.arg(x).arg(y).arg(QColor(colour).name()));
        }
    }
    // Every image of the icon has transparent corners.
    QVERIFY(maskedPixels > 0);
    QVERIFY2(tinted.isEmpty(),
             qPrintable(u"%1 of %2 masked pixels are not black: %3"_s.arg(tinted.size())
                            .arg(maskedPixels)
                            .arg(tinted.mid(0, 5).join(u", "_s))));
}

// The exe carries the described image unchanged.
void TestIcoFiles::exeIconKeepsTheImageOfRecord()
{
    const QList<IcoImage> record = icoImages(u"icon.ico"_s);
    QCOMPARE(record.size(), 1);
    bool found = false;
    for (const IcoImage &image : icoImages(u"icon-windows.ico"_s))
        found |= image.bits == 4 && image.data == record.first().data;
    QVERIFY(found);
}

void TestIcoFiles::fullColourImagesAreTheHicolorOnes_data()
{
    QTest::addColumn<int>("size");

    for (int size : {16, 24, 32, 48, 64, 256})
        QTest::addRow("%d", size) << size;
}

// Read by Qt, whose reader shares nothing with the one that wrote them: rows,
// channels and alpha where the hicolor set has them.
void TestIcoFiles::fullColourImagesAreTheHicolorOnes()
{
    QFETCH(int, size);

    const QList<IcoImage> images = icoImages(u"icon-windows.ico"_s);
    const auto found = std::find_if(images.cbegin(), images.cend(), [&](const IcoImage &image) {
        return image.size == size && image.bits == 32;
    });
    QVERIFY(found != images.cend());
    QImageReader reader(pathOfRecord(u"icon-windows.ico"_s), "ico");
    QVERIFY(reader.jumpToImage(int(found - images.cbegin())));
    const QImage read = reader.read();
    QVERIFY2(!read.isNull(), qPrintable(reader.errorString()));
    const QImage hicolor(pathOfRecord(u"icons/hicolor/%1x%1/apps/velmora.png"_s.arg(size)));
    QVERIFY(!hicolor.isNull());
    QCOMPARE(drawn(read), drawn(hicolor));
}

QTEST_GUILESS_MAIN(TestIcoFiles)
#include "tst_icofiles.moc"
