// SPDX-FileCopyrightText: 2026 Squadra Velmora
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Makes the fonts in the fonts folder beside the program available to it, as
// the layout's Liberation fonts, which Windows lacks, travel with it there.
void loadBundledFonts();
