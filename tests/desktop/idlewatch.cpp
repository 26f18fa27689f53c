// SPDX-FileCopyrightText: 2026 Squadra Velmora
// SPDX-License-Identifier: GPL-3.0-or-later

#include "idlewatch.h"

#include <QApplication>
#include <QComboBox>
#include <QDebug>
#include <QLineEdit>
#include <QPaintEvent>
#include <QStyleHints>
#include <QWidget>
#include <QWindow>

#include <sys/resource.h>

#include <cmath>

using namespace Qt::StringLiterals;
using namespace std::chrono;

namespace {

// Processor time the whole process has used so far, every thread's.
microseconds processorTime()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto time = [](const timeval &value) {
        return seconds(value.tv_sec) + microseconds(value.tv_usec);
    };
    return time(usage.ru_utime) + time(usage.ru_stime);
}

} // namespace

IdleWatch::IdleWatch(QWidget *window)
    : m_window(window)
    , m_processorTimeAtStart(processorTime())
{
    m_clock.start();
    qApp->installEventFilter(this);
}

IdleWatch::Seen IdleWatch::finish()
{
    qApp->removeEventFilter(this);
    endFrame();
    m_seen.span = milliseconds(m_clock.elapsed());
    m_seen.processorTime = processorTime() - m_processorTimeAtStart;
    return m_seen;
}

bool IdleWatch::eventFilter(QObject *watched, QEvent *event)
{
    // What the window system sends reaches the window's QWindow first, as a
    // spontaneous event; what the program posts or sends itself never is (its
    // widgets' paints, which Qt marks spontaneous too, go to the widgets).
    if (watched == m_window->windowHandle() && event->spontaneous()) {
        ++m_causesNow;
        m_seen.causes.append(QDebug::toString(event->type()));
    }
    // Asked for as an update request, to the window or its widget.
    if ((watched == m_window->windowHandle() || watched == m_window) &&
        event->type() == QEvent::UpdateRequest)
        beginFrame();
    auto *widget = qobject_cast<QWidget *>(watched);
    if (widget && widget->window() == m_window && event->type() == QEvent::Paint)
        sortRepaint(widget, static_cast<QPaintEvent *>(event)->rect());
    return false;
}

void IdleWatch::beginFrame()
{
    endFrame();
    m_frameAsked = true;
    m_causesBefore = m_causesNow;
    m_causesNow = 0;
}

// A frame is one that was asked for, or, before the first, any repaint.
void IdleWatch::endFrame()
{
    if (m_frameAsked || m_framePainted) {
        ++m_seen.frames;
        if (m_causesBefore + m_causesNow > 0)
            ++m_seen.excusedFrames;
        else if (!m_framePainted)
            ++m_seen.emptyFrames;
    }
    m_seen.caretFrames += m_frameCaret;
    m_frameAsked = m_framePainted = m_frameCaret = false;
}

void IdleWatch::sortRepaint(QWidget *widget, const QRect &area)
{
    m_framePainted = true;
    if (m_causesBefore + m_causesNow > 0)
        return;
    const QRect inWindow(widget->mapTo(m_window, area.topLeft()), area.size());
    if (caretField().contains(inWindow)) {
        m_frameCaret = true;
        m_seen.caretField = QApplication::focusWidget()->objectName();
        return;
    }
    ++m_seen.uncaused[u"%1 %2,%3 %4x%5"_s.arg(widget->objectName())
                          .arg(inWindow.x())
                          .arg(inWindow.y())
                          .arg(inWindow.width())
                          .arg(inWindow.height())];
}

// Where the focused field's caret blinks, in the window: a line edit's, or
// an editable selector's; nothing if no field has the focus.
QRect IdleWatch::caretField() const
{
    QWidget *focused = QApplication::focusWidget();
    const auto *selector = qobject_cast<QComboBox *>(focused);
    const bool typedInto =
        qobject_cast<QLineEdit *>(focused) || (selector && selector->isEditable());
    if (!typedInto || focused->window() != m_window)
        return {};
    return QRect(focused->mapTo(m_window, QPoint(0, 0)), focused->size());
}

QString IdleWatch::Seen::uncausedRepaints() const
{
    QStringList areas;
    for (auto area = uncaused.cbegin(); area != uncaused.cend(); ++area)
        areas.append(u"%1 (%2 times)"_s.arg(area.key()).arg(area.value()));
    return areas.join(u", "_s);
}

// A caret is shown for half of Qt's cursor flash time, then hidden for as
// long (QStyleHints::cursorFlashTime): a repaint every half, each a frame of
// its own. Qt's blinking timer is a coarse one, which may fire up to 5 % of
// its interval early (QTimer's documentation), so a span holds the ends of at
// most span / (0.95 * half) of those intervals; then one more repaint, due as
// the span began, and one more still, due before it but late on a busy
// machine. A caret that blinks less stays within it: one that stops blinking
// after a while, as a desktop may have it, or that never blinks, in a window
// without the keyboard or with a flash time under 2 ms.
int IdleWatch::Seen::caretFramesAllowed() const
{
    const int half = QGuiApplication::styleHints()->cursorFlashTime() / 2;
    if (half <= 0)
        return 0;
    return int(std::floor(double(span.count()) / (0.95 * half))) + 2;
}

microseconds IdleWatch::Seen::processorTimePerSecond() const
{
    return span.count() > 0 ? processorTime * 1000 / span.count() : processorTime;
}

QString IdleWatch::Seen::summary() const
{
    return u"in %1 ms of idling: %2 frames; %3 after the desktop's events (%4); %5 of the "
           u"caret in \"%6\" (at most %7, as the cursor flash time is %8 ms); %9 drew nothing; "
           u"processor time %10 µs, %11 µs a second"_s.arg(span.count())
               .arg(frames)
               .arg(excusedFrames)
               .arg(causes.join(u", "_s))
               .arg(caretFrames)
               .arg(caretField)
               .arg(caretFramesAllowed())
               .arg(QGuiApplication::styleHints()->cursorFlashTime())
               .arg(emptyFrames)
               .arg(processorTime.count())
               .arg(processorTimePerSecond().count());
}
