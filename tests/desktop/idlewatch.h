// SPDX-FileCopyrightText: 2026 Squadra Velmora
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "settle.h"

#include <QElapsedTimer>
#include <QMap>
#include <QObject>
#include <QStringList>

#include <chrono>

class QWidget;

// A second of idling takes the whole program, every thread of it, at most
// 6 ms of processor time on an idle machine, on the desktop that needs most
// (bench/README.md); times the one margin for a busy machine.
inline constexpr std::chrono::microseconds idleSecondProcessorTime =
    std::chrono::milliseconds(6) * busyMachineMargin;

// What a window does while the event loop waits, frame by frame: a frame
// begins as the window is asked to update, and holds the repaints that
// follow. A frame is excused when the desktop sent the window an event (an
// expose, a resize, an activation: a spontaneous event to its QWindow) since
// the frame before it began, as the frame after an event draws what it
// changed; one that repaints only inside the focused field is the caret's;
// any other repaint is reported.
class IdleWatch : public QObject
{
public:
    explicit IdleWatch(QWidget *window);

    // What the window did from the watch's start to the end of the last frame.
    struct Seen
    {
        std::chrono::milliseconds span{};
        std::chrono::microseconds processorTime{};
        int frames = 0;
        // Frames after the desktop's events, and those events.
        int excusedFrames = 0;
        QStringList causes;
        // The focused field, and the frames that repainted only inside it.
        QString caretField;
        int caretFrames = 0;
        // Frames with no cause that drew nothing.
        int emptyFrames = 0;
        // Each area repainted with no cause outside the focused field, and how
        // many times.
        QMap<QString, int> uncaused;

        // Each uncaused area and its count, for a message.
        QString uncausedRepaints() const;
        int caretFramesAllowed() const;
        std::chrono::microseconds processorTimePerSecond() const;
        QString summary() const;
    };
    Seen finish();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void beginFrame();
    void endFrame();
    void sortRepaint(QWidget *widget, const QRect &area);
    QRect caretField() const;

    QWidget *m_window;
    QElapsedTimer m_clock;
    std::chrono::microseconds m_processorTimeAtStart;
    Seen m_seen;
    // The desktop's events in the frame before this one and in this one.
    int m_causesBefore = 0;
    int m_causesNow = 0;
    bool m_frameAsked = false;
    bool m_framePainted = false;
    bool m_frameCaret = false;
};
