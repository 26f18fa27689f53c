// SPDX-FileCopyrightText: 2026 Squadra Velmora
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/rawpicture.h"

#include "resources/rawpicture.h"

#include <QImage>
#include <QResource>

#include <cstring>

QImage rawPicture(const QString &resourcePath)
{
    const QResource resource(resourcePath);
    const QByteArray bytes = resource.uncompressedData();
    RawPictureHeader header;
    if (bytes.size() < qsizetype(sizeof header))
        return {};
    std::memcpy(&header, bytes.constData(), sizeof header);
    if (bytes.size() - qsizetype(sizeof header) < qsizetype(header.bytesPerLine) * header.height)
        return {};

    const auto *pixels = reinterpret_cast<const uchar *>(bytes.constData()) + sizeof header;
    const QImage image(pixels, int(header.width), int(header.height), int(header.bytesPerLine),
                       QImage::Format(header.format));
    // Stored uncompressed, the pixels live as long as the program; QImage also
    // needs its rows aligned. Otherwise a copy is slower, but still right.
    const bool inPlace = resource.compressionAlgorithm() == QResource::NoCompression &&
                         reinterpret_cast<quintptr>(pixels) % 4 == 0;
    return inPlace ? image : image.copy();
}
