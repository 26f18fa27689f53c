// SPDX-FileCopyrightText: 2026 Squadra Velmora
// SPDX-License-Identifier: GPL-3.0-or-later

#include "assessmentoutcome.h"
#include "modalanswerer.h"
#include "platform/evaluationfailure.h"
#include "window/failuremessage.h"
#include "window/form1.h"

#include <QAbstractAnimation>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTest>

#include <algorithm>

using namespace Qt::StringLiterals;
using namespace AssessmentOutcome;

// A monkey at the window: random key presses, clicks, list choices and typed
// texts on the real window, every message box answered as it appears. After
// every press of the assessment button the run's outcome is checked as far as
// the window shows it. Each session draws a seed of its own and prints it; a
// session is replayed from that seed:
//   VELMORA_MONKEY_SEED=<seed> VELMORA_MONKEY_EVENTS=<count> tst_monkey

namespace {

constexpr int defaultEvents = 10000;

quint32 environmentNumber(const char *name, quint32 fallback)
{
    bool ok = false;
    const quint32 value = qEnvironmentVariable(name).toUInt(&ok);
    return ok ? value : fallback;
}

struct Key
{
    Qt::Key key;
    QString text;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
};

// The characters a person types into the fields, a few words for the sex
// selector, and the keys that move, delete, confirm and open the list.
const QString typedCharacters = u"0123456789+-., exaè"_s;
const QStringList selectorWords{u"Femmina"_s, u"Maschio"_s, u"femmina"_s, u"sesso"_s};

Key characterKey(QChar c)
{
    if (c.isDigit())
        return {Qt::Key(Qt::Key_0 + c.digitValue()), c};
    if (c == u'è')
        return {Qt::Key_Egrave, c};
    if (c.isLetter())
        return {Qt::Key(c.toUpper().unicode()), c};
    return {Qt::Key(c.unicode()), c};
}

const QList<Key> controlKeys{
    {Qt::Key_Tab, {}},       {Qt::Key_Backtab, {}, Qt::ShiftModifier},
    {Qt::Key_Return, {}},    {Qt::Key_Enter, {}},
    {Qt::Key_Backspace, {}}, {Qt::Key_Delete, {}},
    {Qt::Key_Left, {}},      {Qt::Key_Right, {}},
    {Qt::Key_Home, {}},      {Qt::Key_End, {}},
    {Qt::Key_Up, {}},        {Qt::Key_Down, {}},
    {Qt::Key_Escape, {}},    {Qt::Key_F4, {}},
    {Qt::Key_Space, u" "_s},
};

class Monkey
{
public:
    Monkey(Form1 &form, quint32 seed)
        : m_form(form)
        , m_random(seed)
        , m_answerer(m_random)
        , m_weight(field(u"Peso"_s))
        , m_height(field(u"altezza"_s))
        , m_broca(field(u"broca"_s))
        , m_lorenz(field(u"lorenz"_s))
        , m_index(field(u"imc"_s))
        , m_sex(field(u"scelta"_s))
        , m_selector(form.findChild<QComboBox *>(u"Combo1"_s))
        , m_button(form.findChild<QPushButton *>(u"Command1"_s))
    {
        // A run is checked as soon as it ends, before the rest of the action
        // reaches the window.
        QObject::connect(m_button, &QPushButton::pressed, [this] {
            m_runProblem += strayBoxProblem();
            m_beforeRun = fields();
            m_focusBeforeRun = QApplication::focusWidget();
            m_objectsBeforeRun = objectCount();
        });
        QObject::connect(m_button, &QPushButton::clicked, [this] { checkRun(); });
    }

    int eventsSent() const { return m_events; }
    int presses() const { return m_presses; }
    int stoppedRuns() const { return m_stoppedRuns; }

    // One random action; returns what it broke, or nothing.
    QString act()
    {
        const Fields before = fields();
        const bool typing = actRandomly();
        activateAsWindowManager();
        if (!m_answerer.problem().isEmpty())
            return m_answerer.problem();
        if (!m_runProblem.isEmpty())
            return m_runProblem;
        if (QApplication::activeModalWidget())
            return u"a modal box was left open"_s;
        const QString strayBox = strayBoxProblem();
        return strayBox.isEmpty() ? sessionProblem(before, typing) : strayBox;
    }

    QString lastAction() const { return m_lastAction; }

private:
    QLineEdit *field(const QString &name) const { return m_form.findChild<QLineEdit *>(name); }

    Fields fields() const
    {
        return {m_weight->text(), m_height->text(), m_broca->text(),
                m_lorenz->text(), m_index->text(),  m_sex->text()};
    }

    // Returns whether the action typed into a field, which must never change
    // the chosen sex.
    bool actRandomly()
    {
        const int roll = int(m_random.bounded(100));
        if (roll < 35) {
            pressRandomKey();
            return false;
        }
        if (roll < 60) {
            clickSomewhere();
            return false;
        }
        if (roll < 75) {
            typeText();
            return true;
        }
        if (roll < 85) {
            chooseFromList();
            return false;
        }
        pressButton();
        return false;
    }

    void checkRun()
    {
        ++m_presses;
        activateAsWindowManager();
        if (m_runProblem.isEmpty())
            m_runProblem = runProblem(m_beforeRun, m_answerer.takeBoxes());
        // Nothing a run makes outlives it: its boxes are gone with it.
        if (m_runProblem.isEmpty() && objectCount() != m_objectsBeforeRun)
            m_runProblem =
                u"the window holds %1 objects after the run, %2 before"_s.arg(objectCount())
                    .arg(m_objectsBeforeRun);
    }

    // The style's own fades (Windows' hover and focus transitions) come and
    // go with time, not with a run, so they are not counted.
    qsizetype objectCount() const
    {
        const QList<QObject *> children = m_form.findChildren<QObject *>();
        const auto fades = std::count_if(children.cbegin(), children.cend(), [](QObject *child) {
            return qobject_cast<QAbstractAnimation *>(child) != nullptr;
        });
        return children.size() - fades + QApplication::topLevelWidgets().size();
    }

    // Boxes answered outside a run.
    QString strayBoxProblem()
    {
        const QList<ModalAnswerer::Box> boxes = m_answerer.takeBoxes();
        if (boxes.isEmpty())
            return {};
        return u"a box appeared without a press: %1"_s.arg(quoted(boxes.first().text));
    }

    // A window manager activates the window again when a box over it closes;
    // the offscreen platform leaves no window active.
    void activateAsWindowManager()
    {
        if (QGuiApplication::focusWindow() || QApplication::activePopupWidget())
            return;
        m_form.activateWindow();
        if (!QTest::qWaitForWindowActive(&m_form))
            qFatal("the window cannot be activated");
    }

    QWindow *keyboardWindow() const
    {
        QWindow *focused = QGuiApplication::focusWindow();
        return focused ? focused : m_form.windowHandle();
    }

    void sendKey(const Key &key)
    {
        QTest::sendKeyEvent(QTest::Click, keyboardWindow(), key.key, key.text, key.modifiers);
        ++m_events;
    }

    void click(QWidget *widget, QPoint position)
    {
        QWidget *window = widget->window();
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {},
                          widget->mapTo(window, position));
        ++m_events;
    }

    QPoint randomPoint(const QWidget *widget)
    {
        return {int(m_random.bounded(widget->width())), int(m_random.bounded(widget->height()))};
    }

    void pressRandomKey()
    {
        const qsizetype count = typedCharacters.size() + controlKeys.size();
        const qsizetype pick = m_random.bounded(count);
        const Key key = pick < typedCharacters.size()
                            ? characterKey(typedCharacters.at(pick))
                            : controlKeys.at(pick - typedCharacters.size());
        m_lastAction = u"key %1 %2"_s.arg(int(key.key), 0, 16).arg(quoted(key.text));
        sendKey(key);
    }

    void clickSomewhere()
    {
        const QList<QWidget *> targets{m_weight, m_height,   m_broca,  m_lorenz,
                                       m_index,  m_selector, m_button, &m_form};
        QWidget *target = targets.at(m_random.bounded(targets.size()));
        const QPoint position = randomPoint(target);
        m_lastAction =
            u"click %1 at %2,%3"_s.arg(target->objectName()).arg(position.x()).arg(position.y());
        click(target, position);
    }

    // Clicks into a field, clears it with Backspace and types a text: a
    // plausible number, random characters, or a word in the sex selector.
    void typeText()
    {
        const QList<QWidget *> targets{m_weight, m_height, m_weight, m_height, m_selector};
        QWidget *target = targets.at(m_random.bounded(targets.size()));
        QString text;
        if (target == m_selector) {
            text = selectorWords.at(m_random.bounded(selectorWords.size()));
        } else if (m_random.bounded(2) == 0) {
            text = QString::number(40 + m_random.bounded(160));
        } else {
            for (int length = int(m_random.bounded(5)); length > 0; --length)
                text += typedCharacters.at(m_random.bounded(typedCharacters.size()));
        }
        m_lastAction = u"type %1 into %2"_s.arg(quoted(text), target->objectName());
        click(target, target->rect().center());
        sendKey({Qt::Key_End, {}});
        for (int i = 0; i < 8; ++i)
            sendKey({Qt::Key_Backspace, {}});
        for (const QChar c : text)
            sendKey(characterKey(c));
        if (m_random.bounded(3) == 0)
            sendKey({Qt::Key_Return, {}});
    }

    // Opens the selector's list, by mouse or keyboard, and picks an item, by
    // mouse or by moving to it and pressing Enter.
    void chooseFromList()
    {
        m_lastAction = u"choose from the list"_s;
        if (m_random.bounded(2) == 0) {
            click(m_selector, {m_selector->width() - 4, m_selector->height() / 2});
        } else {
            click(m_selector, m_selector->rect().center());
            sendKey({Qt::Key_F4, {}});
        }
        QAbstractItemView *list = m_selector->view();
        if (!list->isVisible())
            return;
        const int row = int(m_random.bounded(m_selector->count()));
        m_lastAction += u" row %1"_s.arg(row);
        if (m_random.bounded(2) == 0) {
            const QRect item = list->visualRect(m_selector->model()->index(row, 0));
            click(list->viewport(), item.center());
        } else {
            for (int step = int(m_random.bounded(4)); step > 0; --step)
                sendKey({m_random.bounded(2) == 0 ? Qt::Key_Down : Qt::Key_Up, {}});
            sendKey({Qt::Key_Return, {}});
        }
    }

    void pressButton()
    {
        if (m_random.bounded(2) == 0) {
            m_lastAction = u"click the button"_s;
            click(m_button, randomPoint(m_button));
        } else {
            m_lastAction = u"Space on the button"_s;
            // As after tabbing to it; Tab alone seldom gets there.
            m_button->setFocus(Qt::TabFocusReason);
            sendKey({Qt::Key_Space, u" "_s});
        }
    }

    // What holds after any action: the input fields keep to three characters,
    // and the chosen sex changes only by a choice from the list, to the item
    // chosen.
    QString sessionProblem(const Fields &before, bool typing) const
    {
        if (m_weight->text().size() > 3 || m_height->text().size() > 3)
            return u"an input field holds more than three characters"_s;
        const QString sex = m_sex->text();
        if (sex == before.sex)
            return {};
        if (typing)
            return u"typing changed the chosen sex to %1"_s.arg(quoted(sex));
        if (sex != m_selector->currentText())
            return u"the chosen sex %1 is not the item chosen"_s.arg(quoted(sex));
        return {};
    }

    // One press of the button, as the window shows it: the rules of every
    // run, and how the window reports one that stops: one warning, the last
    // box, exactly the report of the field that stopped it.
    QString runProblem(const Fields &before, const QList<ModalAnswerer::Box> &boxes)
    {
        Run run;
        run.before = before;
        run.after = fields();
        QStringList warnings;
        for (const ModalAnswerer::Box &box : boxes)
            (box.warning ? warnings : run.messages).append(box.text);
        run.stopped = !warnings.isEmpty();
        if (run.stopped) {
            ++m_stoppedRuns;
            if (warnings.size() != 1 || !boxes.last().warning)
                return u"a stopped run showed not one warning at the end"_s;
            run.stoppedOn = fieldReportedBy(warnings.first(), before);
            if (!run.stoppedOn)
                return u"the warning %1 reports no input field"_s.arg(quoted(warnings.first()));
            run.stoppedText = before.text(*run.stoppedOn);
        }
        QWidget *focus = QApplication::focusWidget();
        run.focus = focus == m_weight           ? Focus::Weight
                    : focus == m_focusBeforeRun ? Focus::Unmoved
                                                : Focus::Elsewhere;
        run.focusStartedInWeight = m_focusBeforeRun == m_weight;
        return problem(run);
    }

    // The input field whose text the warning reports as not a number.
    static std::optional<Field> fieldReportedBy(const QString &warning, const Fields &before)
    {
        for (const Field field : {Field::Peso, Field::altezza}) {
            EvaluationFailure failure(EvaluationFailure::Cause::NotANumber, before.text(field));
            failure.setField(field);
            if (failureMessage(failure) == warning)
                return field;
        }
        return std::nullopt;
    }

    Form1 &m_form;
    QRandomGenerator m_random;
    ModalAnswerer m_answerer;
    QLineEdit *m_weight;
    QLineEdit *m_height;
    QLineEdit *m_broca;
    QLineEdit *m_lorenz;
    QLineEdit *m_index;
    QLineEdit *m_sex;
    QComboBox *m_selector;
    QPushButton *m_button;
    int m_events = 0;
    int m_presses = 0;
    int m_stoppedRuns = 0;
    Fields m_beforeRun;
    // Where the focus was as the button was pressed: on the button for a
    // click, in an input field for Enter.
    QWidget *m_focusBeforeRun = nullptr;
    qsizetype m_objectsBeforeRun = 0;
    QString m_runProblem;
    QString m_lastAction;
};

// The offscreen platform warns, for every box and list that opens, that it
// cannot raise windows or grab the keyboard; those lines would bury the log.
QtMessageHandler testLogHandler = nullptr;

void dropOffscreenNotices(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtWarningMsg && message.startsWith(u"This plugin does not support"_s))
        return;
    testLogHandler(type, context, message);
}

} // namespace

class TestMonkey : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void randomSession();
};

void TestMonkey::initTestCase()
{
    testLogHandler = qInstallMessageHandler(dropOffscreenNotices);
}

void TestMonkey::randomSession()
{
    const quint32 seed =
        environmentNumber("VELMORA_MONKEY_SEED", QRandomGenerator::system()->generate());
    const int events = int(environmentNumber("VELMORA_MONKEY_EVENTS", defaultEvents));
    qInfo("seed %u, %d events; replay with VELMORA_MONKEY_SEED=%u", seed, events, seed);

    Form1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    Monkey monkey(form, seed);
    int actions = 0;
    while (monkey.eventsSent() < events) {
        const QString problem = monkey.act();
        ++actions;
        QVERIFY2(problem.isEmpty(),
                 qPrintable(u"action %1 (%2): %3; replay with VELMORA_MONKEY_SEED=%4"_s.arg(actions)
                                .arg(monkey.lastAction(), problem)
                                .arg(seed)));
    }
    qInfo("%d events in %d actions; %d presses of the button, %d of them stopped on a text that "
          "is not a number",
          monkey.eventsSent(), actions, monkey.presses(), monkey.stoppedRuns());
}

QTEST_MAIN(TestMonkey)
#include "tst_monkey.moc"
