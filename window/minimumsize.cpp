#include "window/minimumsize.h"

#include <QWidget>

void restoreMinimumSize(QWidget *window)
{
    if (window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized))
        return;
    const QSize allowed = window->size().expandedTo(window->minimumSize());
    if (allowed != window->size())
        window->resize(allowed);
}
