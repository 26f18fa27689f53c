// SPDX-FileCopyrightText: 2026 Squadra Velmora
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/mends/mendguard.h"

#include <QByteArrayList>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QVersionNumber>

#include <algorithm>
#include <iterator>

namespace {

bool onPlatform(unsigned platforms)
{
    const QString running = QGuiApplication::platformName();
#ifdef Q_OS_LINUX
    if (platforms & MendPlatform::Linux)
        return true;
#endif
    return ((platforms & MendPlatform::Wayland) && running.startsWith(u"wayland")) ||
           ((platforms & MendPlatform::Xcb) && running == u"xcb") ||
           ((platforms & MendPlatform::Windows) && running == u"windows") ||
           ((platforms & MendPlatform::Offscreen) && running == u"offscreen");
}

// Desktops name themselves in XDG_CURRENT_DESKTOP, as a list: "ubuntu:GNOME".
bool onDesktop(const char *desktops)
{
    if (!*desktops)
        return true;
    const QByteArrayList current = qgetenv("XDG_CURRENT_DESKTOP").split(':');
    const QByteArrayList wanted = QByteArray(desktops).split(':');
    for (const QByteArray &desktop : wanted) {
        if (current.contains(desktop))
            return true;
    }
    return false;
}

bool onQt(int from, int before)
{
    const QVersionNumber running = QLibraryInfo::version();
    const int version = running.majorVersion() * 100 + running.minorVersion();
    return from == 0 || (version >= from && version < before);
}

#ifdef VELMORA_MEND_SWITCH
QList<Mend> readMendsTurnedOff()
{
    QList<Mend> off;
    const QByteArrayList names = qgetenv("VELMORA_MENDS_OFF").split(',');
    for (const QByteArray &name : names) {
        if (name.isEmpty())
            continue;
        const auto found = std::find(std::begin(mendNames), std::end(mendNames), name);
        if (found == std::end(mendNames))
            qFatal("VELMORA_MENDS_OFF: no mend is named %s", name.constData());
        off.append(Mend(found - std::begin(mendNames)));
    }
    return off;
}

// Read as the program starts, so that a name no mend has stops it at once.
const QList<Mend> mendsTurnedOff = readMendsTurnedOff();
#endif

} // namespace

#ifdef VELMORA_MEND_SWITCH
bool mendTurnedOff(Mend mend)
{
    return mendsTurnedOff.contains(mend);
}
#endif

bool mendApplies(Mend mend)
{
#ifdef VELMORA_MEND_SWITCH
    if (mendTurnedOff(mend))
        return false;
#endif
    const MendDeclaration &declared = mendDeclarations[int(mend)];
    return onPlatform(declared.platforms) && onDesktop(declared.desktops) &&
           onQt(declared.qtFrom, declared.qtBefore);
}
