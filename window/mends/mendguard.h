// SPDX-FileCopyrightText: 2026 Squadra Velmora
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Whether a mend works here, as its declaration in window/mends/mends.cmake
// says: on the platform, the desktop and the Qt that its fault was seen on.
// The program's mends ask this and nothing else.

#include "window/mends/declaredmends.h"

bool mendApplies(Mend mend);

#ifdef VELMORA_MEND_SWITCH
// Test builds only: whether VELMORA_MENDS_OFF, a comma-separated list of the
// declared names, turned the mend off. A name no mend has stops the program
// as it starts.
bool mendTurnedOff(Mend mend);
#endif
