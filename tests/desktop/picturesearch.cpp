// SPDX-FileCopyrightText: 2026 Squadra Velmora
// SPDX-License-Identifier: GPL-3.0-or-later

#include "picturesearch.h"

#include <QImage>

namespace {

bool matchesAt(const QImage &shown, const QImage &wanted, int left, int top)
{
    for (int y = 0; y < wanted.height(); ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(shown.constScanLine(top + y)) + left;
        const auto *pixels = reinterpret_cast<const QRgb *>(wanted.constScanLine(y));
        for (int x = 0; x < wanted.width(); ++x)
            if (qAlpha(pixels[x]) == 255 && row[x] != pixels[x])
                return false;
    }
    return true;
}

} // namespace

std::optional<QPoint> findPicture(const QImage &shown, const QImage &picture)
{
    const QImage area = shown.convertToFormat(QImage::Format_ARGB32);
    const QImage wanted = picture.convertToFormat(QImage::Format_ARGB32);
    for (int top = 0; top + wanted.height() <= area.height(); ++top)
        for (int left = 0; left + wanted.width() <= area.width(); ++left)
            if (matchesAt(area, wanted, left, top))
                return QPoint(left, top);
    return std::nullopt;
}
