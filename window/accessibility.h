// SPDX-FileCopyrightText: 2026 Squadra Velmora
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What screen readers get beyond Qt's own accessibility interfaces: the
// mended line edits of mends/fieldaccessibility.h, and a top-level plain widget
// exposed as a window, a frame to AT-SPI, rather than a filler. The factory
// serves the whole application, and widgets whose interface was asked for
// before it was installed keep Qt's; so the start-up installs it, before any
// window. Installing it again does nothing.
void installAccessibleInterfaces();
