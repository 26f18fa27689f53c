// The program as a native Wayland client, on the private headless weston that
// weston-session.sh starts. Qt draws the title bar itself there, with a
// maximize and a minimize button whatever the window's hints, and weston ends
// a client whose maximized window is not the size it configured.

#include "expectedmessages.h"
#include "modalanswerer.h"
#include "window/form1.h"
#include "window/startup.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

#include <cstring>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// How often the compositor's log holds text: its dump of the protocol shows
// every request it has handled.
qsizetype westonLogged(const QString &text)
{
    QFile log(qEnvironmentVariable("WESTON_LOG"));
    return log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()).count(text) : -1;
}

// The whole screen as weston shows it, taken by its own screenshot client.
QImage screenshot()
{
    const QTemporaryDir folder;
    QProcess shooter;
    shooter.setWorkingDirectory(folder.path());
    shooter.start(u"weston-screenshooter"_s, QStringList());
    if (!shooter.waitForFinished() || shooter.exitStatus() != QProcess::NormalExit ||
        shooter.exitCode() != 0)
        return {};
    const QStringList pictures = QDir(folder.path()).entryList({u"*.png"_s});
    if (pictures.size() != 1)
        return {};
    return QImage(folder.filePath(pictures.constFirst())).convertToFormat(QImage::Format_RGB32);
}

// Whether picture lies somewhere on screen, pixel for pixel.
bool shows(const QImage &screen, const QImage &picture)
{
    const QImage wanted = picture.convertToFormat(QImage::Format_RGB32);
    const auto rowBytes = size_t(wanted.width()) * 4;
    const auto matchesAt = [&](int left, int top) {
        for (int y = 0; y < wanted.height(); ++y) {
            const uchar *shown = screen.constScanLine(top + y) + size_t(left) * 4;
            if (std::memcmp(shown, wanted.constScanLine(y), rowBytes) != 0)
                return false;
        }
        return true;
    };
    for (int top = 0; top + wanted.height() <= screen.height(); ++top)
        for (int left = 0; left + wanted.width() <= screen.width(); ++left)
            if (matchesAt(left, top))
                return true;
    return false;
}

// Waits until weston shows what widget draws, pixel for pixel; a client that
// weston has ended shows nothing.
bool onScreen(QWidget *widget)
{
    return QTest::qWaitFor([widget] { return shows(screenshot(), widget->grab().toImage()); },
                           10000);
}

} // namespace

class WaylandTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void runsNativelyUnderItsAppId();
    void drawsItsClientAreaAsItPaintsIt();
    void askedToMaximizeKeepsRunningAtItsSize();
    void messageBoxAskedToMaximizeStaysUntilAnswered();

private:
    QLineEdit *weight() const { return m_window->findChild<QLineEdit *>(u"Peso"_s); }

    std::unique_ptr<Form1> m_window;
};

void WaylandTest::initTestCase()
{
    QCOMPARE(QGuiApplication::platformName(), u"wayland"_s);
    m_window = startProgram(static_cast<QApplication &>(*QCoreApplication::instance()));
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

void WaylandTest::cleanupTestCase()
{
    m_window.reset();
}

// The compositor finds the menu entry, and with it the icon, by the app id.
void WaylandTest::runsNativelyUnderItsAppId()
{
    const QString entry = QGuiApplication::desktopFileName();
    QVERIFY(westonLogged(u"set_app_id(\"%1\")"_s.arg(entry)) > 0);
}

void WaylandTest::drawsItsClientAreaAsItPaintsIt()
{
    QVERIFY(onScreen(m_window.get()));
}

void WaylandTest::askedToMaximizeKeepsRunningAtItsSize()
{
    // Typed as editing does: Qt's input method crashes on key events from a
    // compositor without a keyboard, such as this headless one.
    weight()->setText(u"82"_s);

    // What the maximize button of the title bar does. weston answers with a
    // maximized state of its own size, unless the window is gone by then.
    QWindow *window = m_window->windowHandle();
    const qsizetype requests = westonLogged(u"set_maximized()"_s);
    window->setWindowStates(window->windowStates() ^ Qt::WindowMaximized);
    QTRY_VERIFY(westonLogged(u"set_maximized()"_s) > requests);
    QTRY_VERIFY(window->isExposed() && window->windowStates() == Qt::WindowNoState);

    // The person goes on typing; the window draws it, at its own size.
    weight()->insert(u"5"_s);
    QVERIFY(onScreen(m_window.get()));
    QCOMPARE(m_window->size(), QSize(637, 479));
    QCOMPARE(weight()->text(), u"825"_s);
}

// As the maximize button of the box's title bar asks. (A box minimized comes
// back by itself on weston 10 as soon as it draws again.)
void WaylandTest::messageBoxAskedToMaximizeStaysUntilAnswered()
{
    bool inView = false;
    QSize before;
    QSize after;
    ModalAnswerer answerer([&](QMessageBox *box) {
        QWindow *window = box->windowHandle();
        before = box->size();
        // On screen, with a button to click.
        if (!onScreen(box))
            return;
        const qsizetype requests = westonLogged(u"set_maximized()"_s);
        window->setWindowStates(window->windowStates() ^ Qt::WindowMaximized);
        inView = QTest::qWaitFor([&] { return westonLogged(u"set_maximized()"_s) > requests; }) &&
                 QTest::qWaitFor([&] {
                     return QApplication::activeModalWidget() == box && window->isExposed() &&
                            window->windowStates() == Qt::WindowNoState;
                 }) &&
                 onScreen(box);
        after = box->size();
    });
    m_window->ShowMessage(ExpectedMessages::normal);

    QVERIFY(inView);
    QCOMPARE(after, before);
    QCOMPARE(answerer.texts(), QStringList{ExpectedMessages::normal});
}

QTEST_MAIN(WaylandTest)
#include "tst_wayland.moc"
