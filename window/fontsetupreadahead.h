// SPDX-FileCopyrightText: 2026 Squadra Velmora
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A start-up measure: Qt reads fontconfig's configuration and the cache of
// every installed font only as it first lays out a text, after it has
// connected to the display, while its one thread waits (tst_fontsetup shows
// it on the Qt it runs on). Begun on a second thread with main(), that
// reading is done while Qt connects, and the first frame comes sooner
// (bench/README.md).
//
// Reads the system's font setup on a second thread, from its making until
// wait() returns. Wait for it before making the first widget, or Qt reads it
// a second time alongside. Where Qt's fonts do not come from fontconfig
// (Windows) there is nothing to read.

#include <thread>

class FontSetupReadAhead
{
public:
    FontSetupReadAhead();

    void wait();

private:
    std::jthread m_reader;
};
