// fontconfig's setup read on a second thread while Qt connects to the
// display, where Qt 6.4 to 6.8 read it only as the first text is laid out
// (fontsetupreadahead.h).

#include "window/mends/fontsetupreadahead.h"

#include <QtGlobal>

#if defined(VELMORA_FONTCONFIG) && QT_VERSION < QT_VERSION_CHECK(6, 9, 0)
#include "window/mends/mendswitch.h"

#include <QLibraryInfo>
#include <QVersionNumber>

#include <fontconfig/fontconfig.h>

#include <system_error>

FontSetupReadAhead::FontSetupReadAhead()
{
    if (QLibraryInfo::version() >= QVersionNumber(6, 9) || !mendIsOn("fontsetupreadahead"))
        return;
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
