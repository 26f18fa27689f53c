// SPDX-FileCopyrightText: 2026 Squadra Velmora
// SPDX-License-Identifier: GPL-3.0-or-later

#include "firstframe.h"

#include <QGuiApplication>
#include <QWidget>

#include <xcb/xcb.h>

#include <cstdio>
#include <unistd.h>

namespace {

double milliseconds(qint64 nanoseconds)
{
    return double(nanoseconds) / 1e6;
}

} // namespace

FirstFrame::FirstFrame(const QElapsedTimer &sinceMain)
    : m_sinceMain(sinceMain)
{
    qApp->installEventFilter(this);
    qApp->installNativeEventFilter(this);
}

bool FirstFrame::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::Paint || m_painted)
        return false;
    const auto *widget = qobject_cast<QWidget *>(watched);
    if (widget && widget->isWindow()) {
        m_painted = true;
        // The window's own paint event comes first; its children are painted
        // and the frame is flushed before the event loop reaches this call.
        QMetaObject::invokeMethod(this, &FirstFrame::finish, Qt::QueuedConnection);
    }
    return false;
}

bool FirstFrame::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
    if (m_mappedNs < 0 && eventType == "xcb_generic_event_t") {
        const auto *event = static_cast<const xcb_generic_event_t *>(message);
        if ((event->response_type & ~0x80) == XCB_MAP_NOTIFY)
            m_mappedNs = m_sinceMain.nsecsElapsed();
    }
    return false;
}

void FirstFrame::finish()
{
    // A round trip: once the server answers, it has drawn the flushed frame.
    QGuiApplication::sync();
    const qint64 drawnNs = m_sinceMain.nsecsElapsed();
    std::printf("mapped %.3f drawn %.3f\n", milliseconds(m_mappedNs), milliseconds(drawnNs));
    std::fflush(stdout);
    // No teardown: the process ends with the frame on screen.
    _exit(0);
}
