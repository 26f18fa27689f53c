#include "window/mends/mendswitch.h"

#include <QByteArrayList>
#include <QtGlobal>

bool mendIsOn(const char *name)
{
    return !qgetenv("VELMORA_MENDS_OFF").split(',').contains(name);
}
