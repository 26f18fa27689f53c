// SPDX-FileCopyrightText: 2026 Squadra Velmora
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/pictures.h"

#include "window/rawpicture.h"

#include <QIcon>
#include <QImageReader>
#include <QPixmap>

namespace {

QPixmap rawPixmap(const QString &resourcePath, qreal devicePixelRatio = 1)
{
    QPixmap pixmap = QPixmap::fromImage(rawPicture(resourcePath));
    pixmap.setDevicePixelRatio(devicePixelRatio);
    return pixmap;
}

// Read as PNG outright: left to guess, QImageReader would load every image
// plugin to ask whether it knows the file.
QImage pngImage(const QString &resourcePath, qreal devicePixelRatio)
{
    QImageReader reader(resourcePath, "png");
    reader.setAutoDetectImageFormat(false);
    QImage image = reader.read();
    image.setDevicePixelRatio(devicePixelRatio);
    return image;
}

} // namespace

QImage backgroundPicture(qreal devicePixelRatio)
{
    if (devicePixelRatio > 1)
        return pngImage(QStringLiteral(":/pictures/background@2x.png"), 2);
    return rawPicture(QStringLiteral(":/pictures/background.pixels"));
}

QIcon pencilIcon()
{
    QIcon icon(rawPixmap(QStringLiteral(":/pictures/pencil.pixels")));
    icon.addPixmap(rawPixmap(QStringLiteral(":/pictures/pencil@2x.pixels"), 2));
    return icon;
}

QIcon programIcon()
{
    QIcon icon(rawPixmap(QStringLiteral(":/pictures/icon.pixels")));
    for (const int size : {64, 128, 256})
        icon.addPixmap(rawPixmap(QStringLiteral(":/pictures/icon-%1.pixels").arg(size)));
    return icon;
}
