#include "window/mends/minimumsize.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

void restoreMinimumSize(QWidget *window)
{
    // Elsewhere the window system itself may hold a window below its minimum,
    // and a window growing back would fight it.
    if (!QGuiApplication::platformName().startsWith(u"wayland"))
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
}
