#include "window/mends/mendswitch.h"

#include <QByteArrayList>

namespace {

QByteArrayList &mendsOff()
{
    static QByteArrayList names;
    return names;
}

} // namespace

bool mendIsOn(const char *name)
{
    return !mendsOff().contains(name);
}

void turnMendsOff(const QByteArrayList &names)
{
    mendsOff() = names;
}
