// SPDX-FileCopyrightText: 2026 Squadra Velmora
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/mends/answerablebox.h"

#include "window/mends/mendguard.h"
#include "window/mends/minimumsize.h"

#include <QGuiApplication>
#include <QWindow>

AnswerableBox::AnswerableBox(Icon icon, const QString &title, const QString &text, QWidget *parent)
    : QMessageBox(icon, title, text, Ok, parent)
    , m_growing(mendApplies(Mend::GrowingBox))
{
    if (mendApplies(Mend::MinimizedBox))
        connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, &AnswerableBox::focusMoved);
}

bool AnswerableBox::event(QEvent *event)
{
    const bool handled = QMessageBox::event(event);
    // The box fixes its size each time it lays itself out, as it is shown and
    // when it is given another size; this lets it grow, once each time.
    if (m_growing && maximumSize() != QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX))
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    if (event->type() == QEvent::Resize)
        restoreMinimumSize(this);
    return handled;
}

void AnswerableBox::focusMoved(QWindow *window)
{
    QWindow *box = windowHandle();
    if (window == box) {
        m_awayFromKeyboard = false;
        return;
    }
    if (!window || !box || m_awayFromKeyboard || !isVisible() ||
        QGuiApplication::modalWindow() != box)
        return;
    m_awayFromKeyboard = true;
    // Through its window, not as a dialog: a dialog takes being hidden for an
    // answer, and stops waiting for one.
    box->setVisible(false);
    box->setWindowStates(box->windowStates() & ~Qt::WindowMinimized);
    box->setVisible(true);
}
