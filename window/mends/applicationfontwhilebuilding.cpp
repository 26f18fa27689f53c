// SPDX-FileCopyrightText: 2026 Squadra Velmora
// SPDX-License-Identifier: GPL-3.0-or-later

// The fields made in the window's own font, where Qt would first lay them
// out in the desktop's; the desktop's font followed afterwards in Qt's stead
// (applicationfontwhilebuilding.h).

#include "window/mends/applicationfontwhilebuilding.h"

#include "window/mends/mendguard.h"

#include <QApplication>
#include <QEvent>
#include <QFontDatabase>
#include <QWidget>

namespace {

// Gives the application the desktop's font: the theme's, or where the theme
// names none, the font database's default, as Qt itself does.
void takeDesktopFont()
{
    // QApplication::setFont() would also drop the fonts the theme gives
    // kinds of widgets (message boxes, menus).
    QGuiApplication::setFont(QFontDatabase::systemFont(QFontDatabase::GeneralFont));
}

// Takes the desktop's font again whenever the theme changes, which Qt tells
// every window.
class DesktopFontFollower : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::ThemeChange && watched->isWindowType())
            takeDesktopFont();
        return false;
    }
};

} // namespace

ApplicationFontWhileBuilding::ApplicationFontWhileBuilding(QWidget *window, const QFont &font)
{
    if (!mendApplies(Mend::ApplicationFontWhileBuilding))
        return;
    m_window = window;
    QGuiApplication::setFont(font);
}

ApplicationFontWhileBuilding::~ApplicationFontWhileBuilding()
{
    if (!m_window)
        return;
    takeDesktopFont();
    // What the window does not set of its font it takes from the desktop's.
    QEvent change(QEvent::ApplicationFontChange);
    QCoreApplication::sendEvent(m_window, &change);
    const QString follower = QStringLiteral("velmora-desktop-font-follower");
    if (qApp->findChild<QObject *>(follower, Qt::FindDirectChildrenOnly))
        return;
    auto *installed = new DesktopFontFollower(qApp);
    installed->setObjectName(follower);
    qApp->installEventFilter(installed);
}

#include "applicationfontwhilebuilding.moc"
