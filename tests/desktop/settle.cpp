// SPDX-FileCopyrightText: 2026 Squadra Velmora
// SPDX-License-Identifier: GPL-3.0-or-later

#include "settle.h"

#include <QTest>
#include <QWidget>
#include <QWindow>

namespace {

// Counts the frames the window system lets a window draw.
class FrameCounter : public QObject
{
public:
    explicit FrameCounter(QWindow *window) { window->installEventFilter(this); }
    int frames = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::UpdateRequest)
            ++frames;
        return false;
    }
};

} // namespace

bool waitUntilSettled(QWidget *window)
{
    QWindow *handle = window->windowHandle();
    if (!handle)
        return false;
    // A compositor handles requests in order, and lets a window draw again
    // only after the frame that followed them: by the second frame asked
    // for, every answer to what came before has arrived.
    const int deadline = int(std::chrono::milliseconds(settleDeadline).count());
    FrameCounter counter(handle);
    for (int frame = 1; frame <= 2; ++frame) {
        handle->requestUpdate();
        if (!QTest::qWaitFor([&] { return counter.frames >= frame; }, deadline))
            return false;
    }
    return QTest::qWaitFor([&] { return handle->isExposed() && window->size() == handle->size(); },
                           deadline);
}
