// SPDX-FileCopyrightText: 2026 Squadra Velmora
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QtGlobal>

// The head of a ".pixels" picture: what QImage needs to show the rows of
// pixels that follow it, top to bottom, in the byte order of the machine that
// built the program. Its size keeps the rows 4-byte aligned.
struct RawPictureHeader
{
    quint32 width;
    quint32 height;
    quint32 bytesPerLine;
    quint32 format; // a QImage::Format
};
static_assert(sizeof(RawPictureHeader) % 4 == 0);
