#include "window/fontsahead.h"

#ifdef VELMORA_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

std::future<void> readFontSetupAhead()
{
    // Either policy: should no thread be had, wait() reads it instead.
    constexpr auto onAThreadIfPossible = std::launch::async | std::launch::deferred;
#ifdef VELMORA_FONTCONFIG
    // FcInit() loads the configuration Qt later asks FcInit() for.
    return std::async(onAThreadIfPossible, [] { FcInit(); });
#else
    return std::async(onAThreadIfPossible, [] {});
#endif
}
