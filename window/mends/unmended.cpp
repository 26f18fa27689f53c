#include "window/mends/unmended.h"

#include <QStringList>

bool unmended(const QString &name)
{
    return qEnvironmentVariable("VELMORA_UNMENDED").split(u',').contains(name);
}
