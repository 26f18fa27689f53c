// SPDX-FileCopyrightText: 2026 Squadra Velmora
// SPDX-License-Identifier: GPL-3.0-or-later

#include "resources/rawpicture.h"

#include <QCoreApplication>
#include <QFile>
#include <QImage>

#include <cstdio>

// Decodes a picture of record with Qt's own image readers, so the program
// shows exactly the pixels it would have decoded itself, and writes it in a
// form that needs no image plugin: raw pixels for an output ending in
// ".pixels", PNG, which QtGui reads on its own, otherwise.

namespace {

// In the format a pixmap holds it in, so that the program draws it as it is.
bool writePixels(const QImage &decoded, const QString &path)
{
    const QImage image = decoded.convertToFormat(
        decoded.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    const RawPictureHeader header{quint32(image.width()), quint32(image.height()),
                                  quint32(image.bytesPerLine()), quint32(image.format())};
    QFile file(path);
    return file.open(QIODevice::WriteOnly) &&
           file.write(reinterpret_cast<const char *>(&header), sizeof header) == sizeof header &&
           file.write(reinterpret_cast<const char *>(image.constBits()), image.sizeInBytes()) ==
               image.sizeInBytes();
}

} // namespace

int main(int argc, char *argv[])
{
    // The application object lets the image readers find their plugins.
    const QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 3) {
        std::fprintf(stderr, "usage: bakepicture <picture> <output.png|output.pixels>\n");
        return 2;
    }
    const QString &source = arguments.at(1);
    const QString &output = arguments.at(2);

    const QImage image(source);
    if (image.isNull()) {
        std::fprintf(stderr, "bakepicture: cannot read %s\n", qPrintable(source));
        return 1;
    }
    const bool written = output.endsWith(QLatin1String(".pixels")) ? writePixels(image, output)
                                                                   : image.save(output, "PNG");
    if (!written) {
        std::fprintf(stderr, "bakepicture: cannot write %s\n", qPrintable(output));
        return 1;
    }
    return 0;
}
