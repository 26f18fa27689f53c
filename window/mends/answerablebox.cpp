#include "window/mends/answerablebox.h"

#include "window/mends/mendswitch.h"
#include "window/mends/minimumsize.h"

#include <QGuiApplication>
#include <QWindow>

namespace {

// Where the faults were seen: Qt before 6.8, on Wayland.
bool mended(const char *part)
{
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
    return QGuiApplication::platformName().startsWith(u"wayland") && mendIsOn(part);
#else
    Q_UNUSED(part);
    return false;
#endif
}

} // namespace

AnswerableBox::AnswerableBox(Icon icon, const QString &title, const QString &text, QWidget *parent)
    : QMessageBox(icon, title, text, Ok, parent)
    , m_growing(mended("growingbox"))
{
    if (mended("minimizedbox"))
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
