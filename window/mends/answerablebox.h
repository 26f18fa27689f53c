// SPDX-FileCopyrightText: 2026 Squadra Velmora
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A message box that a Wayland desktop cannot take from the person: the mends
// GrowingBox and MinimizedBox, declared in window/mends/mends.cmake (each
// fault, what the box does about it, where it was seen and works, the tests
// that show it).

#include <QMessageBox>

class QWindow;

class AnswerableBox : public QMessageBox
{
    Q_OBJECT

public:
    AnswerableBox(Icon icon, const QString &title, const QString &text, QWidget *parent);

protected:
    bool event(QEvent *event) override;

private:
    void focusMoved(QWindow *window);

    const bool m_growing;
    // Until the box has the keyboard, and again from mapping it anew: the
    // keyboard may reach the window after the box is shown, as it leaves a
    // box closed just before or the box's own going.
    bool m_awayFromKeyboard = true;
};
