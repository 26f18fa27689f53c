#pragma once

// The toolkit's way worked around: Qt reads fontconfig's configuration and
// the cache of every installed font only the first time it lays out a text,
// after it has connected to the display, on the one thread that then waits
// for it.
// Seen on: Qt 6.4.2 (Debian 12) and 6.8.2 (Debian 13); tst_fontsetup shows
// it on the Qt it runs on.
// How to see it: callgrind up to the first frame (bench/startup.sh's
// start-up probe) with VELMORA_MENDS_OFF=fontsetupreadahead: FcInit, 29.4 M
// instructions on a desktop's 2,500 fonts, runs as Qt fills its font
// database (QFontconfigDatabase::populateFontDatabase) for the first text.
// Why: that reading is a good part of the time to the first frame; begun on
// a second thread with main(), it is done while Qt connects to the display,
// which brings the first frame about 5 ms sooner (bench/README.md).
//
// Reads the system's font setup on a second thread, from its making until
// wait() returns. Wait for it before making the first widget, or Qt reads it
// a second time alongside. Where Qt's fonts do not come from fontconfig
// (Windows), or on a Qt the way was not seen on, there is nothing to read.

#include <thread>

class FontSetupReadAhead
{
public:
    FontSetupReadAhead();

    void wait();

private:
    std::jthread m_reader;
};
