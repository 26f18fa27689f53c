// SPDX-FileCopyrightText: 2026 Squadra Velmora
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/fontsetupreadahead.h"

#ifdef VELMORA_FONTCONFIG
#include <fontconfig/fontconfig.h>

#include <system_error>

FontSetupReadAhead::FontSetupReadAhead()
{
    // FcInit() loads the configuration Qt later asks FcInit() for.
    try {
        m_reader = std::jthread(FcInit);
    } catch (const std::system_error &) {
        // No second thread to be had: Qt reads it when it needs it.
    }
}
#else
FontSetupReadAhead::FontSetupReadAhead() = default;
#endif

void FontSetupReadAhead::wait()
{
    if (m_reader.joinable())
        m_reader.join();
}
