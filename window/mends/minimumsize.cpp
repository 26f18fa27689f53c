#include "window/mends/minimumsize.h"

#include "window/mends/mendswitch.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

void restoreMinimumSize(QWidget *window)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0) && QT_VERSION < QT_VERSION_CHECK(6, 9, 0)
    if (!QGuiApplication::platformName().startsWith(u"wayland") || !mendIsOn("minimumsize"))
        return;
    const QWindow *handle = window->windowHandle();
    if (!handle ||
        window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized))
        return;
    const QSize missing = (window->minimumSize() - window->size()).expandedTo(QSize(0, 0));
    const QMargins frame = handle->frameMargins();
    const QSize frameSize(frame.left() + frame.right(), frame.top() + frame.bottom());
    if (!missing.isNull() && missing.width() <= frameSize.width() &&
        missing.height() <= frameSize.height())
        window->resize(window->size().expandedTo(window->minimumSize()));
#else
    Q_UNUSED(window);
#endif
}
