#include "window/accessibility.h"

#include "window/lineeditaccessible.h"

#include <QAccessibleWidget>
#include <QLineEdit>

namespace {

QAccessibleInterface *accessibleInterface(const QString &className, QObject *object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    auto *widget = static_cast<QWidget *>(object);
    // A spin box reads its own edit area.
    if (className == u"QLineEdit" && widget->objectName() != u"qt_spinbox_lineedit")
        return new LineEditAccessible(widget);
    if (className == u"QWidget" && widget->isWindow())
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

void reportStartingCaret(QLineEdit *field)
{
    field->setCursorPosition(field->cursorPosition());
}
