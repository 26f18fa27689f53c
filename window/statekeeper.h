#pragma once

#include <QObject>

class QWidget;
class QWindow;

// Keeps a window of fixed size as the program lays it out: never maximized,
// and, for a message box, never minimized, which would leave the window it
// blocks with nothing to answer.
//
// X11 window managers read from the window's hints which buttons its title
// bar offers. The title bar Qt draws itself on Wayland offers every button
// whatever the hints, and a compositor may maximize a window unasked; so the
// window undoes such a state as soon as the window system reports it, by
// mapping itself anew in its normal state. Nothing short of that brings a
// window back from minimized on Wayland, or lets it off the size a
// compositor configured for it maximized: one that draws at another is ended.
class StateKeeper : public QObject
{
    Q_OBJECT

public:
    enum class Minimizing { Allowed, Refused };

    // Watches window, a top-level widget, from its first showing on; a child
    // of it.
    StateKeeper(QWidget *window, Minimizing minimizing);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void watch(QWindow *window);
    void stateReported(QWindow *window);
    void mapAgainLater(QWindow *window);

    QWidget *m_window;
    const Minimizing m_minimizing;
    bool m_mappingAgain = false;
    bool m_mappedAgainUnseen = false;
};
