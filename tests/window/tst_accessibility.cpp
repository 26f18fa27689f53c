// SPDX-FileCopyrightText: 2026 Squadra Velmora
// SPDX-License-Identifier: GPL-3.0-or-later

// What a screen reader gets of the window and its message boxes, read the way
// it reads them: through Qt's accessibility interfaces, in the test process.
// What travels over the accessibility bus itself, tst_atspi asks there.

#include "expectedmessages.h"
#include "modalanswerer.h"
#include "window/accessibility.h"
#include "window/form1.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

namespace {

QAccessibleInterface *accessible(const Form1 &window, const QString &control)
{
    auto *widget = window.findChild<QWidget *>(control);
    return widget ? QAccessible::queryAccessibleInterface(widget) : nullptr;
}

QString describe(const QAccessibleInterface *node)
{
    const QObject *object = node->object();
    if (!object)
        return QStringLiteral("a node of role %1").arg(int(node->role()));
    return QStringLiteral("%1 %2 in %3")
        .arg(QLatin1StringView(object->metaObject()->className()), object->objectName(),
             object->parent() ? object->parent()->objectName() : QString());
}

// Calls visit on every node a screen reader can reach from root, skipping
// what is hidden, such as the closed list of the sex selector.
template <typename Visit> void forEachShownNode(QAccessibleInterface *root, Visit visit)
{
    if (!root || root->state().invisible)
        return;
    visit(root);
    for (int index = 0; index < root->childCount(); ++index)
        forEachShownNode(root->child(index), visit);
}

QLineEdit *lineEdit(const Form1 &window, const QString &control)
{
    return window.findChild<QLineEdit *>(control);
}

QStringList unnamedFocusableNodes(QAccessibleInterface *root)
{
    QStringList unnamed;
    forEachShownNode(root, [&](QAccessibleInterface *node) {
        if (node->state().focusable && node->text(QAccessible::Name).trimmed().isEmpty())
            unnamed << describe(node);
    });
    return unnamed;
}

// What a screen reader finds in one message box.
struct HeardMessageBox
{
    QString prompt;
    QAccessible::Role role = QAccessible::NoRole;
    QString name;
    QString description;
    QStringList texts;
    QStringList unnamedControls;
};

// What a screen reader finds in a message box.
HeardMessageBox hear(QMessageBox *box)
{
    QAccessibleInterface *root = QAccessible::queryAccessibleInterface(box);
    HeardMessageBox message{box->text(),
                            root->role(),
                            root->text(QAccessible::Name),
                            root->text(QAccessible::Description),
                            {},
                            unnamedFocusableNodes(root)};
    forEachShownNode(root, [&](QAccessibleInterface *node) {
        if (node->role() == QAccessible::StaticText)
            message.texts << node->text(QAccessible::Name);
    });
    return message;
}

} // namespace

class AccessibilityTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void controlNames_data();
    void controlNames();
    void descriptions_data();
    void descriptions();
    void captionsLabelTheirControls_data();
    void captionsLabelTheirControls();
    void sexSelectorReadsItsTextAsValue();
    void everyFocusableControlIsNamed();
    void messageBoxesAreReadInFull_data();
    void messageBoxesAreReadInFull();

private:
    std::unique_ptr<Form1> m_window;
};

void AccessibilityTest::initTestCase()
{
    // As the program's start-up does.
    installAccessibleInterfaces();
}

void AccessibilityTest::init()
{
    m_window = std::make_unique<Form1>();
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

void AccessibilityTest::cleanup()
{
    m_window.reset();
}

void AccessibilityTest::controlNames_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QAccessible::Role>("role");
    QTest::addColumn<QString>("name");

    // Captions are read as they are shown, blanks included. (tst_atspi reads
    // the fields' names over the accessibility bus.)
    QTest::newRow("title keeps its two trailing blanks")
        << "Label2" << QAccessible::StaticText << "FORMULE PER CALCOLARE IL TUO VELMORA  ";
    QTest::newRow("weight caption keeps its double blank")
        << "Label1_0" << QAccessible::StaticText << "Introduci il tuo peso  in Kg";
    QTest::newRow("height caption")
        << "Label1_1" << QAccessible::StaticText << "Introduci la tua altezza in cm";
    QTest::newRow("sex caption") << "Label4" << QAccessible::StaticText << "Sesso";
    QTest::newRow("Broca caption keeps its double blank")
        << "Label1_2" << QAccessible::StaticText << "Formula  di Broca";
    QTest::newRow("Lorenz caption") << "Label1_3" << QAccessible::StaticText << "Formula di Lorenz";
    QTest::newRow("index caption")
        << "Label1_4" << QAccessible::StaticText << "Indice di massa corporea";
    QTest::newRow("button is read by its caption")
        << "Command1" << QAccessible::Button << "Cliccami per stabilire le tue condizioni attuali";
}

void AccessibilityTest::controlNames()
{
    QFETCH(QString, control);
    QFETCH(QAccessible::Role, role);
    QFETCH(QString, name);

    QAccessibleInterface *node = accessible(*m_window, control);
    QVERIFY(node);
    QCOMPARE(node->role(), role);
    QCOMPARE(node->text(QAccessible::Name), name);
}

void AccessibilityTest::descriptions_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("description");

    // What the results are, and what the button does, in words of their own.
    // (Elsewhere Qt reads a control's tooltip as its description.)
    QTest::newRow("Broca result") << "broca"
                                  << "Risultato in chilogrammi: l'altezza in centimetri meno 100. "
                                     "Lo scrive il pulsante di calcolo.";
    QTest::newRow("Lorenz result")
        << "lorenz"
        << "Risultato in chilogrammi: il peso ideale secondo Broca meno un quarto dei centimetri "
           "di altezza oltre i 150. Lo scrive il pulsante di calcolo.";
    QTest::newRow("index result") << "imc"
                                  << "Risultato: il peso diviso per il quadrato dell'altezza in "
                                     "metri, senza decimali. Lo scrive il pulsante di calcolo.";
    QTest::newRow("assessment button")
        << "Command1"
        << "Calcola il peso ideale secondo Broca e secondo Lorenz e l'indice di massa corporea, "
           "poi mostra un consiglio sul tuo peso.";
}

void AccessibilityTest::descriptions()
{
    QFETCH(QString, control);
    QFETCH(QString, description);

    QAccessibleInterface *node = accessible(*m_window, control);
    QVERIFY(node);
    QCOMPARE(node->text(QAccessible::Description), description);
}

void AccessibilityTest::captionsLabelTheirControls_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("caption");

    QTest::newRow("weight field") << "Peso"
                                  << "Introduci il tuo peso  in Kg";
    QTest::newRow("height field") << "altezza"
                                  << "Introduci la tua altezza in cm";
    QTest::newRow("sex selector") << "Combo1"
                                  << "Sesso";
    QTest::newRow("Broca result") << "broca"
                                  << "Formula  di Broca";
    QTest::newRow("Lorenz result") << "lorenz"
                                   << "Formula di Lorenz";
    QTest::newRow("index result") << "imc"
                                  << "Indice di massa corporea";
}

void AccessibilityTest::captionsLabelTheirControls()
{
    QFETCH(QString, control);
    QFETCH(QString, caption);

    QAccessibleInterface *node = accessible(*m_window, control);
    QVERIFY(node);
    QStringList labels;
    for (const auto &[label, relation] : node->relations(QAccessible::Label))
        labels << label->text(QAccessible::Name);
    QCOMPARE(labels, QStringList{caption});
}

void AccessibilityTest::sexSelectorReadsItsTextAsValue()
{
    auto *selector = m_window->findChild<QComboBox *>(QStringLiteral("Combo1"));
    QVERIFY(selector);
    QAccessibleInterface *node = QAccessible::queryAccessibleInterface(selector);
    QCOMPARE(node->role(), QAccessible::ComboBox);
    QCOMPARE(node->text(QAccessible::Value), QStringLiteral("sesso"));

    QAccessibleInterface *editArea = QAccessible::queryAccessibleInterface(selector->lineEdit());
    QCOMPARE(editArea->text(QAccessible::Name), QStringLiteral("Sesso"));
    QCOMPARE(editArea->text(QAccessible::Value), QStringLiteral("sesso"));
}

void AccessibilityTest::everyFocusableControlIsNamed()
{
    const QStringList unnamed =
        unnamedFocusableNodes(QAccessible::queryAccessibleInterface(m_window.get()));
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QStringLiteral(", "))));
}

void AccessibilityTest::messageBoxesAreReadInFull_data()
{
    QTest::addColumn<QString>("weight");
    QTest::addColumn<QString>("height");
    QTest::addColumn<int>("presses");
    QTest::addColumn<QStringList>("prompts");
    QTest::addColumn<QStringList>("descriptions");

    using namespace ExpectedMessages;
    const auto results = [](int broca, int lorenz, int index) {
        return QStringLiteral("Peso ideale secondo Broca: %1 kg. Peso ideale secondo Lorenz: %2 "
                              "kg. Indice di massa corporea: %3.")
            .arg(broca)
            .arg(lorenz)
            .arg(index);
    };

    QTest::newRow("advice, with the results")
        << "80"
        << "180" << 1 << QStringList{normal} << QStringList{results(80, 72, 24)};
    QTest::newRow("missing weight: that box comes before the results")
        << ""
        << "170" << 1 << QStringList{missingInput, normal}
        << QStringList{QString(), results(70, 65, 20)};
    QTest::newRow("implausible height, a prompt that wraps, before the results")
        << "60"
        << "50" << 1 << QStringList{implausibleHeight, normal}
        << QStringList{QString(), results(70, 65, 20)};
    QTest::newRow("second press: no results of the first before the new ones")
        << "80"
        << "180" << 2 << QStringList{normal, missingInput, maleUnderweight}
        << QStringList{results(80, 72, 24), QString(), results(80, 72, 18)};
    QTest::newRow("failure warning: the run wrote no index")
        << "abc"
        << "170" << 1 << QStringList{QStringLiteral("Il peso \"abc\" non è un numero.")}
        << QStringList{QString()};
}

// Each box is read as an alert named by its title, with its prompt, the
// only text it shows, and every control named; the advice box's description
// carries the results, read after the prompt.
void AccessibilityTest::messageBoxesAreReadInFull()
{
    QFETCH(QString, weight);
    QFETCH(QString, height);
    QFETCH(int, presses);
    QFETCH(QStringList, prompts);
    QFETCH(QStringList, descriptions);

    lineEdit(*m_window, QStringLiteral("Peso"))->setText(weight);
    lineEdit(*m_window, QStringLiteral("altezza"))->setText(height);
    QList<HeardMessageBox> heard;
    ModalAnswerer answerer([&heard](QMessageBox *box) { heard << hear(box); });
    for (int press = 0; press < presses; ++press)
        m_window->findChild<QPushButton *>(QStringLiteral("Command1"))->click();

    QStringList heardPrompts;
    QStringList heardDescriptions;
    for (const HeardMessageBox &message : std::as_const(heard)) {
        heardPrompts << message.prompt;
        heardDescriptions << message.description;
        QCOMPARE(message.role, QAccessible::AlertMessage);
        QCOMPARE(message.name, ExpectedMessages::boxTitle);
        QStringList shownTexts = message.texts;
        shownTexts.removeAll(QString());
        QCOMPARE(shownTexts, QStringList{message.prompt});
        QVERIFY2(message.unnamedControls.isEmpty(),
                 qPrintable(message.unnamedControls.join(QStringLiteral(", "))));
    }
    QCOMPARE(heardPrompts, prompts);
    QCOMPARE(heardDescriptions, descriptions);
}

QTEST_MAIN(AccessibilityTest)
#include "tst_accessibility.moc"
