// SPDX-FileCopyrightText: 2026 Squadra Velmora
// SPDX-License-Identifier: GPL-3.0-or-later

// The program on the desktop it runs on, whichever that is: Qt's offscreen
// platform, or, as a native Wayland client, one of the compositors that
// desktop-session.sh starts. Each takes its own view of what a window may
// be: a kiosk makes every window fullscreen or maximized, a title bar drawn
// by Qt asks for every state. The window takes what it is given, keeps
// working, and never fights back: it maps once, and its boxes stay answerable.

#include "expectedmessages.h"
#include "idlewatch.h"
#include "modalanswerer.h"
#include "picturesearch.h"
#include "settle.h"
#include "window/form1.h"
#include "window/mends/mendguard.h"
#include "window/startup.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <chrono>
#include <memory>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

const QSize designedSize(637, 479);
const QColor windowColour(0xC0, 0xC0, 0xFF);
// Every control of the window, clear of the corners a desktop may round or
// put its pointer in.
const QRect controlsArea(8, 80, 625, 265);

// The program's own side of the Wayland protocol, as desktop-session.sh logs
// it; empty off Wayland.
QByteArray protocolLog()
{
    const QString name = qEnvironmentVariable("DESKTOP_PROTOCOL_LOG");
    QFile log(name);
    return !name.isEmpty() && log.open(QIODevice::ReadOnly) ? log.readAll() : QByteArray();
}

// How many windows the program has mapped anew: every toplevel it asked the
// compositor for. Zero off Wayland.
qsizetype toplevelsAskedFor()
{
    return protocolLog().count(".get_toplevel(");
}

// The whole screen as the desktop shows it, by the command desktop-session.sh
// names, or nothing where there is none.
QImage screenshot()
{
    const QStringList command =
        qEnvironmentVariable("DESKTOP_SCREENSHOT").split(u' ', Qt::SkipEmptyParts);
    if (command.isEmpty())
        return {};
    const QTemporaryDir folder;
    QProcess shooter;
    shooter.setWorkingDirectory(folder.path());
    shooter.start(command.constFirst(), command.mid(1));
    if (!shooter.waitForFinished() || shooter.exitStatus() != QProcess::NormalExit ||
        shooter.exitCode() != 0)
        return {};
    const QStringList pictures = QDir(folder.path()).entryList({u"*.png"_s});
    return pictures.size() == 1 ? QImage(folder.filePath(pictures.constFirst())) : QImage();
}

// Where the desktop shows widget, found by what it draws in area, pixel for
// pixel, in up to lookScreenshots pictures of the screen, the window system's
// events handled between them; nothing if none shows it, as for a client the
// compositor has ended. Where there is no screenshot, where Qt puts it.
// What it draws is taken anew for each picture: a desktop that activates the
// window late changes it (the focused field's frame), and so does the caret.
std::optional<QRect> placeOnScreen(QWidget *widget, const QRect &area)
{
    if (qEnvironmentVariableIsEmpty("DESKTOP_SCREENSHOT"))
        return widget->geometry();
    for (int shot = 0; shot < lookScreenshots; ++shot) {
        QCoreApplication::processEvents();
        const QImage drawn = widget->grab(area).toImage();
        if (const std::optional<QPoint> found = findPicture(screenshot(), drawn))
            return QRect(*found - area.topLeft(), widget->size());
    }
    return std::nullopt;
}

bool shownAsDrawn(QWidget *widget, const QRect &area)
{
    return placeOnScreen(widget, area).has_value();
}

// What keeps a box from the person's sight: nothing, if the desktop shows it
// at the size it gave it with its OK button on screen, though another window
// may cover the rest.
QString howUnseen(QMessageBox *box)
{
    QWindow *window = box->windowHandle();
    if (!waitUntilSettled(box))
        return u"the box was not exposed at the size it was given within %1 s: it is %2, "
               u"%3 x %4, its window %5 x %6"_s.arg(settleDeadline.count())
                   .arg(window->isExposed() ? u"exposed"_s : u"not exposed"_s)
                   .arg(box->width())
                   .arg(box->height())
                   .arg(window->width())
                   .arg(window->height());
    if (!shownAsDrawn(box, box->button(QMessageBox::Ok)->geometry()))
        return u"the box's OK button was not seen in %1 screenshots"_s.arg(lookScreenshots);
    return {};
}

} // namespace

class DesktopTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void opensOnceAtTheSizeItIsGiven();
    void takesTheStateItIsGiven_data();
    void takesTheStateItIsGiven();
    void boxOpensAnswerable();
    void boxesStayAnswerable_data();
    void boxesStayAnswerable();
    void assessesThroughItsBoxes();
    void idlesWithoutRepainting();
    void closingEndsTheProgram();

private:
    template <typename T = QLineEdit> T *control(const QString &name) const
    {
        return m_window->findChild<T *>(name);
    }
    void verifyLayoutAtItsSize();
    QString howTheMinimizedBoxStaysAway(QMessageBox *box, const bool &windowTookKeyboard);

    std::unique_ptr<Form1> m_window;
    const bool m_wayland = QGuiApplication::platformName() == u"wayland";
    // A headless desktop has none: no window takes the keyboard there.
    bool m_keyboard = false;
};

void DesktopTest::initTestCase()
{
    QVERIFY(m_wayland || qEnvironmentVariableIsEmpty("DESKTOP"));
    m_window = startProgram(static_cast<QApplication &>(*QCoreApplication::instance()));
    QVERIFY(waitUntilSettled(m_window.get()));
    // Qt asks for the keyboard of a seat that has one.
    m_keyboard = !m_wayland || protocolLog().contains(".get_keyboard(");
}

void DesktopTest::cleanupTestCase()
{
    m_window.reset();
}

// Where the desktop leaves the size to the window, it is the one the window
// was made for; a kiosk gives it the whole screen.
void DesktopTest::opensOnceAtTheSizeItIsGiven()
{
    if (mendTurnedOff(Mend::MinimumSize)) {
        // The fault: laid out short of its minimum by the frame Qt draws.
        const QMargins frame = m_window->windowHandle()->frameMargins();
        const QSize shortByTheFrame =
            designedSize - QSize(frame.left() + frame.right(), frame.top() + frame.bottom());
        qInfo() << "with the mend off the window opened at" << m_window->size() << "its frame"
                << frame;
        QVERIFY2(!frame.isNull(), "Qt draws no frame here: the fault cannot show");
        QCOMPARE(m_window->size(), shortByTheFrame);
        return;
    }
    if (m_window->windowHandle()->windowStates() == Qt::WindowNoState)
        QCOMPARE(m_window->size(), designedSize);
    verifyLayoutAtItsSize();
    QVERIFY(shownAsDrawn(m_window.get(), controlsArea));
    if (m_wayland) {
        QCOMPARE(toplevelsAskedFor(), 1);
        // The compositor finds the menu entry, and with it the icon, by the app id.
        QVERIFY(protocolLog().contains(
            u".set_app_id(\"%1\")"_s.arg(QGuiApplication::desktopFileName()).toUtf8()));
    }
}

// What the layout keeps at any size: the controls where the design puts them
// from the top-left corner, the background picture unscaled there, and the
// window's colour in the rest.
void DesktopTest::verifyLayoutAtItsSize()
{
    QVERIFY(m_window->width() >= designedSize.width());
    QVERIFY(m_window->height() >= designedSize.height());
    QCOMPARE(control(u"Peso"_s)->geometry(), QRect(80, 120, 73, 41));
    QCOMPARE(control<QPushButton>(u"Command1"_s)->geometry(), QRect(496, 208, 137, 129));

    const QImage shown = m_window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const qreal ratio = m_window->devicePixelRatio();
    const QImage picture =
        QImage(QStringLiteral(PICTURES_OF_RECORD "/background%1.jpg").arg(ratio > 1 ? "@2x" : ""))
            .convertToFormat(QImage::Format_RGB32);
    // Left of the fields, above the index caption, no control covers it.
    const QRect uncovered(QPoint(0, 170) * ratio, QSize(150, 220) * ratio);
    QCOMPARE(shown.copy(uncovered), picture.copy(uncovered));
    const QSize pictureSize = picture.size() / ratio;
    if (m_window->width() > pictureSize.width())
        QCOMPARE(shown.pixelColor(shown.width() - 1, shown.height() / 2), windowColour);
    if (m_window->height() > pictureSize.height())
        QCOMPARE(shown.pixelColor(shown.width() / 2, shown.height() - 1), windowColour);
}

void DesktopTest::takesTheStateItIsGiven_data()
{
    QTest::addColumn<Qt::WindowState>("state");

    // As the buttons of a title bar ask, or a tiling desktop, in turn.
    QTest::newRow("maximized") << Qt::WindowMaximized;
    QTest::newRow("back to normal") << Qt::WindowNoState;
    QTest::newRow("fullscreen") << Qt::WindowFullScreen;
    QTest::newRow("normal again") << Qt::WindowNoState;
}

// A desktop may grant the state or keep the window as it is; either way the
// window is laid out at the size it has, maps only once and keeps its text.
void DesktopTest::takesTheStateItIsGiven()
{
    QFETCH(Qt::WindowState, state);

    QLineEdit *weight = control(u"Peso"_s);
    // Typed as editing does: Qt's input method crashes on key events from a
    // compositor without a keyboard, such as a headless one.
    weight->setText(u"82"_s);
    const qsizetype toplevels = toplevelsAskedFor();
    m_window->windowHandle()->setWindowStates(state);
    QVERIFY(waitUntilSettled(m_window.get()));

    const Qt::WindowStates given = m_window->windowHandle()->windowStates();
    qInfo() << "the desktop gave" << given << "at" << m_window->size();
    if (given & (Qt::WindowMaximized | Qt::WindowFullScreen))
        QVERIFY(m_window->width() > designedSize.width());
    verifyLayoutAtItsSize();
    QVERIFY(shownAsDrawn(m_window.get(), controlsArea));
    QCOMPARE(toplevelsAskedFor(), toplevels);
    weight->insert(u"5"_s);
    QCOMPARE(weight->text(), u"825"_s);
}

// The first box after the window has been fullscreen and back, as
// takesTheStateItIsGiven leaves it. Where it opens is the desktop's choice,
// printed for information: weston 10 may keep the window above it, and
// mutter 43, which learns that a box belongs over its window only through
// gtk_shell1 (Qt 6.4 does not speak it), puts it elsewhere. Wherever it
// opens, it has the keyboard and its OK closes it.
void DesktopTest::boxOpensAnswerable()
{
    std::optional<QRect> box;
    ModalAnswerer answerer([&](QMessageBox *shown) {
        if (waitUntilSettled(shown))
            box = placeOnScreen(shown, shown->button(QMessageBox::Ok)->geometry());
    });
    if (!m_keyboard)
        answerer.answerWithoutKeyboard();
    m_window->ShowMessage(ExpectedMessages::normal);

    QCOMPARE(answerer.texts(), QStringList{ExpectedMessages::normal});
    if (m_keyboard)
        QCOMPARE(answerer.problem(), QString());
    const std::optional<QRect> window = placeOnScreen(m_window.get(), controlsArea);
    QVERIFY(window);
    if (m_wayland && qEnvironmentVariableIsEmpty("DESKTOP_SCREENSHOT"))
        qInfo() << "no screenshot of this desktop: where the box opened cannot be seen";
    else if (!box)
        qInfo() << "the box was not seen on screen: beneath its window, or kept hidden";
    else if (window->contains(box->center()))
        qInfo() << "the box opened over its window, at" << *box;
    else
        qInfo() << "the box opened away from its window, at" << *box << "the window at" << *window;
}

void DesktopTest::boxesStayAnswerable_data()
{
    QTest::addColumn<Qt::WindowState>("state");

    QTest::newRow("maximized") << Qt::WindowMaximized;
    QTest::newRow("fullscreen") << Qt::WindowFullScreen;
    QTest::newRow("minimized") << Qt::WindowMinimized;
}

// However the desktop shows a box, it is the active modal window, its OK
// closes it and what was typed stays; whether the desktop shows it maximized
// or fullscreen at once is its own affair, printed. A box minimized, which
// Wayland does not report, comes back once the window it blocks takes the
// keyboard, as at a click on it: by the desktop's doing or, where it does
// not, by AnswerableBox's. Whether the window is told it took the keyboard
// is the desktop's and Qt's affair, printed where it was not.
void DesktopTest::boxesStayAnswerable()
{
    QFETCH(Qt::WindowState, state);
    // As a person who comes back to the window after the last box.
    m_window->activateWindow();
    QVERIFY(waitUntilSettled(m_window.get()));
    if (state == Qt::WindowMinimized && !m_keyboard)
        QSKIP("This desktop has no keyboard: nothing can click the window a box blocks");
    const int major = qEnvironmentVariable("DESKTOP_VERSION").section(u'.', 0, 0).toInt();
    if (state == Qt::WindowMinimized && qEnvironmentVariable("DESKTOP") == u"kwin" && major >= 6)
        QSKIP("kwin 6 minimizes the window with its box and lets no program bring them back: "
              "the person does, from the task manager");
    const bool minimizedUnmended =
        state == Qt::WindowMinimized && mendTurnedOff(Mend::MinimizedBox);

    control(u"Peso"_s)->setText(u"82"_s);
    const qsizetype toplevels = toplevelsAskedFor();
    QString unseen;
    bool boxShownFirst = false;
    bool activeModal = false;
    // Whether the window the box blocks took the keyboard once the box was
    // minimized, which is what the desktop tells of a click on it.
    bool windowTookKeyboard = false;
    const QMetaObject::Connection watch =
        connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, [&](QWindow *focused) {
            windowTookKeyboard |= focused == m_window->windowHandle();
        });
    ModalAnswerer answerer([&](QMessageBox *box) {
        // As a person's key or click asks, on a box already on screen, where
        // the desktop shows it at once.
        boxShownFirst = waitUntilSettled(box);
        box->windowHandle()->setWindowStates(state);
        windowTookKeyboard = false;
        if (state == Qt::WindowMinimized)
            m_window->activateWindow();
        if (minimizedUnmended)
            unseen = howTheMinimizedBoxStaysAway(box, windowTookKeyboard);
        else
            unseen = howUnseen(box);
        activeModal = QApplication::activeModalWidget() == box;
    });
    if (!m_keyboard)
        answerer.answerWithoutKeyboard();
    m_window->ShowMessage(ExpectedMessages::normal);
    disconnect(watch);

    if (state == Qt::WindowMaximized && mendTurnedOff(Mend::GrowingBox)) {
        // The fault: the desktop ends the program once it hears from it
        // again, as the window asks for frames; ctest passes the test on what
        // it says then (window/mends/mends.cmake). Living on fails it.
        for (int frame = 0; frame < 10; ++frame)
            QVERIFY(waitUntilSettled(m_window.get()));
        QFAIL("the desktop let a maximized box keep its size: it did not end the program");
    }
    if (minimizedUnmended) {
        if (!windowTookKeyboard)
            QSKIP("the window never took the keyboard after its box was minimized: without "
                  "that, nothing brings the box back, mend or none");
        QVERIFY2(unseen.startsWith(u"stays away"_s), qPrintable(unseen));
        qInfo().noquote() << "as expected with the mend off, the minimized box" << unseen;
    } else if (state == Qt::WindowMinimized && windowTookKeyboard) {
        QVERIFY2(unseen.isEmpty(), qPrintable(unseen));
    } else if (state == Qt::WindowMinimized) {
        // As seen with Qt 6.4 on kwin 5.27 on a busy machine: kwin moved the
        // keyboard to the window, and Qt never told the program.
        qInfo().noquote() << "the window never took the keyboard, so nothing brought the box back:"
                          << unseen;
    } else {
        qInfo().noquote() << (unseen.isEmpty() ? u"the desktop showed the box"_s : unseen);
    }
    if (!boxShownFirst)
        qInfo() << "the desktop did not show the box before it was asked to make it" << state;
    QVERIFY(activeModal);
    QCOMPARE(answerer.texts(), QStringList{ExpectedMessages::normal});
    if (m_keyboard)
        QCOMPARE(answerer.problem(), QString());
    QCOMPARE(control(u"Peso"_s)->text(), u"82"_s);
    // The window, and the box, mapped anew at most once.
    if (m_wayland)
        QVERIFY(toplevelsAskedFor() - toplevels <= 2);
}

// The fault of a minimized box, with its mend off: once the window it blocks
// has taken the keyboard, the box stays away. "stays away..." when none of
// lookScreenshots pictures of the screen shows the box's OK button and some
// show the window (a focused field's caret blinks, so not every one); else
// what happened instead.
QString DesktopTest::howTheMinimizedBoxStaysAway(QMessageBox *box, const bool &windowTookKeyboard)
{
    if (!QTest::qWaitFor([&] { return windowTookKeyboard; },
                         int(std::chrono::milliseconds(settleDeadline).count())))
        return u"never settled: the window did not take the keyboard"_s;
    if (!waitUntilSettled(m_window.get()))
        return u"never settled: the window did not settle after taking the keyboard"_s;
    if (qEnvironmentVariableIsEmpty("DESKTOP_SCREENSHOT"))
        return u"cannot be looked for: this desktop has no screenshot"_s;
    const QImage ok = box->grab(box->button(QMessageBox::Ok)->geometry()).toImage();
    const QImage window = m_window->grab(controlsArea).toImage();
    int windowSeen = 0;
    for (int shot = 0; shot < lookScreenshots; ++shot) {
        QCoreApplication::processEvents();
        const QImage screen = screenshot();
        if (screen.isNull())
            return u"could not be looked for: a screenshot failed"_s;
        if (findPicture(screen, ok))
            return u"came back: the desktop brings a minimized box back by itself"_s;
        windowSeen += findPicture(screen, window).has_value();
    }
    if (windowSeen == 0)
        return u"could not be looked for: %1 screenshots showed neither the box nor the window"_s
            .arg(lookScreenshots);
    return u"stays away: %1 screenshots showed the window %2 times, the box never"_s
        .arg(lookScreenshots)
        .arg(windowSeen);
}

// The whole round: both fields emptied, the defaults' box and the advice's,
// answered by their buttons.
void DesktopTest::assessesThroughItsBoxes()
{
    control(u"Peso"_s)->clear();
    control(u"altezza"_s)->clear();
    ModalAnswerer answerer;
    if (!m_keyboard)
        answerer.answerWithoutKeyboard();
    QTest::mouseClick(control<QPushButton>(u"Command1"_s), Qt::LeftButton);

    QCOMPARE(answerer.texts(),
             (QStringList{ExpectedMessages::missingInput, ExpectedMessages::normal}));
    if (m_keyboard)
        QCOMPARE(answerer.problem(), QString());
    QCOMPARE((QStringList{control(u"broca"_s)->text(), control(u"lorenz"_s)->text(),
                          control(u"imc"_s)->text()}),
             (QStringList{u"70"_s, u"65"_s, u"20"_s}));
}

// A window that has settled waits for the person: it maps nothing anew,
// repaints nothing but a blinking caret unless the desktop gives it a cause,
// and takes little of the processor.
void DesktopTest::idlesWithoutRepainting()
{
    QVERIFY(waitUntilSettled(m_window.get()));
    const qsizetype toplevels = toplevelsAskedFor();
    IdleWatch watch(m_window.get());
    // The event loop alone, as the program runs it: QTest::qWait would poll.
    QEventLoop idling;
    QTimer::singleShot(1000, &idling, &QEventLoop::quit);
    idling.exec();
    const IdleWatch::Seen seen = watch.finish();
    qInfo().noquote() << seen.summary();

    QVERIFY2(seen.uncaused.isEmpty(),
             qPrintable(u"repainted with no cause from the desktop: "_s + seen.uncausedRepaints()));
    QVERIFY2(seen.caretFrames <= seen.caretFramesAllowed(),
             qPrintable(u"the focused field \"%1\" repainted in %2 frames of %3 ms, more than "
                        u"the %4 its caret's blinking explains"_s.arg(seen.caretField)
                            .arg(seen.caretFrames)
                            .arg(seen.span.count())
                            .arg(seen.caretFramesAllowed())));
    // No frame without something to draw in it: the caret, or the desktop's doing.
    QVERIFY2(seen.emptyFrames == 0,
             qPrintable(u"%1 frames drew nothing, with no cause"_s.arg(seen.emptyFrames)));
    QVERIFY2(seen.processorTimePerSecond() <= idleSecondProcessorTime,
             qPrintable(u"idling took %1 µs of processor time a second, more than the %2 µs it "
                        u"may"_s.arg(seen.processorTimePerSecond().count())
                            .arg(idleSecondProcessorTime.count())));
    QCOMPARE(toplevelsAskedFor(), toplevels);
}

// As the close button of a title bar does, through the window system; the program's main() returns
// what the event loop does.
void DesktopTest::closingEndsTheProgram()
{
    QTimer::singleShot(0, m_window.get(), &QWidget::close);
    QTimer::singleShot(settleDeadline, [] { QCoreApplication::exit(1); });
    QCOMPARE(QApplication::exec(), 0);
    QVERIFY(!m_window->isVisible());
}

QTEST_MAIN(DesktopTest)
#include "tst_desktop.moc"
