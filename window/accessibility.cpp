// SPDX-FileCopyrightText: 2026 Squadra Velmora
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/accessibility.h"

#include "window/mends/fieldaccessibility.h"

#include <QAccessibleWidget>
#include <QWidget>

namespace {

QAccessibleInterface *accessibleInterface(const QString &className, QObject *object)
{
    if (QAccessibleInterface *field = mendedFieldInterface(className, object))
        return field;
    auto *widget = object && object->isWidgetType() ? static_cast<QWidget *>(object) : nullptr;
    // Qt reads a plain top-level widget as a client area, Debian 13's Qt 6.8.2
    // as well; a screen reader names a window by its frame and title.
    if (className == u"QWidget" && widget && widget->isWindow())
        return new QAccessibleWidget(widget, QAccessible::Window);
    return nullptr;
}

} // namespace

void installAccessibleInterfaces()
{
    static const bool installed = [] {
        QAccessible::installFactory(accessibleInterface);
        return true;
    }();
    Q_UNUSED(installed);
}
