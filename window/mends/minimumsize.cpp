// SPDX-FileCopyrightText: 2026 Squadra Velmora
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/mends/minimumsize.h"

#include "window/mends/mendguard.h"

#include <QWidget>
#include <QWindow>

void restoreMinimumSize(QWidget *window)
{
    const QWindow *handle = window->windowHandle();
    if (!handle ||
        window->windowState() &
            (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized) ||
        !mendApplies(Mend::MinimumSize))
        return;
    const QSize missing = (window->minimumSize() - window->size()).expandedTo(QSize(0, 0));
    const QMargins frame = handle->frameMargins();
    const QSize frameSize(frame.left() + frame.right(), frame.top() + frame.bottom());
    if (!missing.isNull() && missing.width() <= frameSize.width() &&
        missing.height() <= frameSize.height())
        window->resize(window->size().expandedTo(window->minimumSize()));
}
