// SPDX-FileCopyrightText: 2026 Squadra Velmora
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QPoint>

#include <optional>

class QImage;

// Where picture appears in shown, unscaled: the top-left corner of the first
// place where every pixel of it that is not transparent matches.
std::optional<QPoint> findPicture(const QImage &shown, const QImage &picture);

// Whether picture appears somewhere in shown, unscaled.
inline bool showsPicture(const QImage &shown, const QImage &picture)
{
    return findPicture(shown, picture).has_value();
}
