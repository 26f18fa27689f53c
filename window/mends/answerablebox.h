// SPDX-FileCopyrightText: 2026 Squadra Velmora
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A message box that a Wayland desktop cannot take from the person; two mends
// of window/mends/mends.cmake, where each is declared with where it was seen:
// - GrowingBox: a box fixes its own size, and weston 10 ends the program when
//   it maximizes one, with Qt 6.4.2. The box takes the size it is given.
// - MinimizedBox: mutter 43 and kwin 5.27 minimize a box apart from its
//   window and tell the program nothing, with Qt 6.4.2. The box maps itself
//   anew when the window it blocks takes the keyboard.
// No bug report found for either. Shown by tst_desktop_weston_unmended_GrowingBox
// and tst_desktop_{mutter,kwin}_unmended_MinimizedBox.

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
