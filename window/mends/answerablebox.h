#pragma once

#include <QMessageBox>

class QWindow;

// A message box that a Wayland desktop cannot take from the person. It mends
// two faults seen on Debian 12, with Qt 6.4.2's Wayland plugin, and on
// neither of the desktops they were seen on with Debian 13's Qt 6.8.2: so it
// is a plain message box from Qt 6.8 on, and off Wayland, where the window
// system heeds a box's size and brings a box back with its window.
//
// A maximized box ends the program (seen on weston 10). QMessageBox fixes its
// own size. Asked to maximize it, as a desktop's rule or a person's key may
// ask, weston 10 grants it and, as the Wayland protocol lets it, ends the
// program whose window then keeps another size: "xdg_surface geometry
// (261 x 117) does not match the configured maximized state". So the box
// lets its fixed size go and takes the size the desktop gives: the desktop
// has its way. To see the fault: ctest -R 'unmended_growingbox' runs the
// desktop test with this part idle and passes on weston's error.
//
// A minimized box leaves its window blocked with nothing to answer (seen on
// mutter 43 and kwin 5.27). These minimize a box apart from the window it
// blocks, and Wayland tells a program nothing of it: the person sees a window
// that takes no input, and no box. So when the blocked window takes the
// keyboard, as at the person's click on it, the box maps itself anew, once,
// as X11 window managers bring back the box of a window that is activated.
// This overrides the desktop's choice, which our windows otherwise never do;
// it stands only because the person would be stuck. To see the fault: ctest
// -R 'unmended_minimizedbox' runs the desktop test with this part idle and
// passes while the minimized box stays away.
//
// VELMORA_MENDS_OFF=growingbox,minimizedbox (window/mends/mendswitch.h) keeps
// either part idle.
class AnswerableBox : public QMessageBox
{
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
