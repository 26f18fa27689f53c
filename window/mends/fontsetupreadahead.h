#pragma once

#include <thread>

// Reads the system's font setup on a second thread, from its making until
// wait() returns.
//
// Qt reads fontconfig's configuration and the cache of every installed font
// the first time it lays out a text, after it has connected to the display.
// On a desktop's thousands of fonts that reading is a good part of the time
// to the first frame; begun with main(), it is done while Qt connects. Wait
// for it before making the first widget, or Qt reads it a second time
// alongside. Where Qt's fonts do not come from fontconfig (Windows), there is
// nothing to read.
class FontSetupReadAhead
{
public:
    FontSetupReadAhead();

    void wait();

private:
    std::jthread m_reader;
};
