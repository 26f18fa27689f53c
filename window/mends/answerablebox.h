#pragma once

#include <QMessageBox>

class QWindow;

// A message box that stays answerable whatever the desktop does with it.
//
// A Wayland compositor may maximize, tile or fullscreen a window, and ends a
// program whose window then keeps another size: so the box, laid out at its
// own size as ever, may grow. A compositor tells a program nothing when it
// minimizes a window, and a program can bring one back only by mapping it
// anew: so when the window the box blocks takes the keyboard, as it does when
// the box goes and at the person's first click on it, the box maps itself
// anew, once each time. Elsewhere it is a plain message box: X11 and
// Windows heed a box's size and restore it with its window.
class AnswerableBox : public QMessageBox
{
public:
    AnswerableBox(Icon icon, const QString &title, const QString &text, QWidget *parent);

protected:
    bool event(QEvent *event) override;

private:
    void focusMoved(QWindow *window);

    const bool m_desktopDecides;
    // Until the box has the keyboard, and again from mapping it anew: the
    // keyboard may reach the window after the box is shown, as it leaves a
    // box closed just before or the box's own going.
    bool m_awayFromKeyboard = true;
};
