#include "window/statekeeper.h"

#include <QPointer>
#include <QWidget>
#include <QWindow>

StateKeeper::StateKeeper(QWidget *window, Minimizing minimizing)
    : QObject(window)
    , m_window(window)
    , m_minimizing(minimizing)
{
    if (QWindow *handle = window->windowHandle())
        watch(handle);
    else
        window->installEventFilter(this);
}

bool StateKeeper::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window) {
        // The window system's window exists once the widget is first shown.
        if (event->type() == QEvent::Show) {
            m_window->removeEventFilter(this);
            watch(m_window->windowHandle());
        }
    } else if (event->type() == QEvent::WindowStateChange) {
        // Only the window system reports a state to the window itself.
        stateReported(static_cast<QWindow *>(watched));
    } else if (event->type() == QEvent::Expose && static_cast<QWindow *>(watched)->isExposed()) {
        m_mappedAgainUnseen = false;
    }
    return false;
}

void StateKeeper::watch(QWindow *window)
{
    window->installEventFilter(this);
    // A request, from a title bar's button or the program, is mapped away
    // before the compositor's answer takes hold. On Wayland a request to
    // minimize is all there is: a compositor reports no minimized state.
    connect(window, &QWindow::windowStateChanged, this, [this, window](Qt::WindowState state) {
        if (state == Qt::WindowMaximized ||
            (state == Qt::WindowMinimized && m_minimizing == Minimizing::Refused))
            mapAgainLater(window);
    });
}

void StateKeeper::stateReported(QWindow *window)
{
    const Qt::WindowStates states = window->windowStates();
    // A compositor that maximizes every window it maps has its way after one
    // try: mapped anew again and again, the window would never show.
    if (states & Qt::WindowMaximized && !m_mappedAgainUnseen) {
        // Hidden at once, before it draws again at its own size.
        window->setVisible(false);
        m_mappedAgainUnseen = true;
        mapAgainLater(window);
    } else if (states & Qt::WindowMinimized && m_minimizing == Minimizing::Refused) {
        mapAgainLater(window);
    }
}

// Out of the event that asked for it, such as a click on the title bar that
// mapping anew takes away. Hidden and shown as a window, not as a dialog, a
// box goes on waiting for its answer: a dialog takes being hidden for one.
void StateKeeper::mapAgainLater(QWindow *window)
{
    if (m_mappingAgain)
        return;
    m_mappingAgain = true;
    QMetaObject::invokeMethod(
        this,
        [this, window = QPointer<QWindow>(window)] {
            m_mappingAgain = false;
            if (!window)
                return;
            window->setVisible(false);
            // The widget and its window each hold a state; mapped anew, the
            // window would be given the one it holds.
            constexpr Qt::WindowStates refused = Qt::WindowMinimized | Qt::WindowMaximized;
            m_window->setWindowState(m_window->windowState() & ~refused);
            window->setWindowStates(window->windowStates() & ~refused);
            // A window manager may have resized it to the maximized size.
            m_window->resize(m_window->minimumSize());
            window->setVisible(true);
        },
        Qt::QueuedConnection);
}
