// SPDX-FileCopyrightText: 2026 Squadra Velmora
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QImage;
class QString;

// A picture compiled in as raw pixels (a ".pixels" resource), shown where it
// lies: the image shares the program's own copy of the pixels and needs no
// decoding.
QImage rawPicture(const QString &resourcePath);
