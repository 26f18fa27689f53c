// SPDX-FileCopyrightText: 2026 Squadra Velmora
// SPDX-License-Identifier: GPL-3.0-or-later

#include "expectedmessages.h"
#include "facts/windowtitle.h"
#include "modalanswerer.h"
#include "paletteroles.h"
#include "window/form1.h"
#include "window/italiantranslation.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// The layout measures positions in twips; at 96 dots per inch a pixel is 15.
QRect fromTwips(int left, int top, int width, int height)
{
    return QRect(left / 15, top / 15, width / 15, height / 15);
}

QString textOf(const QWidget *widget)
{
    if (auto *label = qobject_cast<const QLabel *>(widget))
        return label->text();
    if (auto *edit = qobject_cast<const QLineEdit *>(widget))
        return edit->text();
    if (auto *combo = qobject_cast<const QComboBox *>(widget))
        return combo->currentText();
    if (auto *button = qobject_cast<const QPushButton *>(widget))
        return button->text();
    return {};
}

Qt::Alignment alignmentOf(const QWidget *widget)
{
    if (auto *label = qobject_cast<const QLabel *>(widget))
        return label->alignment() & Qt::AlignHorizontal_Mask;
    if (auto *edit = qobject_cast<const QLineEdit *>(widget))
        return edit->alignment() & Qt::AlignHorizontal_Mask;
    return {};
}

const QColor noColour;

// What the box paints, against a label that shows the expected words as plain
// text in the box's own font, colours, size and alignment.
QString paintsPlainly(const QMessageBox *box, const QString &expected)
{
    const QList<QLabel *> labels = box->findChildren<QLabel *>();
    const auto shown = std::find_if(labels.cbegin(), labels.cend(), [box](const QLabel *candidate) {
        return candidate->isVisible() && candidate->text() == box->text();
    });
    if (shown == labels.cend())
        return u"no label shows the box's text"_s;
    QLabel *label = *shown;
    QLabel plain;
    plain.setTextFormat(Qt::PlainText);
    plain.setText(expected);
    plain.setFont(label->font());
    plain.setPalette(label->palette());
    plain.setAlignment(label->alignment());
    plain.setWordWrap(label->wordWrap());
    plain.setMargin(label->margin());
    plain.setIndent(label->indent());
    plain.setContentsMargins(label->contentsMargins());
    plain.setTextInteractionFlags(label->textInteractionFlags());
    plain.resize(label->size());
    const auto pixels = [](QWidget *widget) {
        return widget->grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    };
    if (pixels(label) != pixels(&plain))
        return u"the box paints other pixels than a plain label of %1"_s.arg(expected);
    return {};
}

} // namespace

class TestForm1 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void controls_data();
    void controls();
    void window();
    void focusOrder();
    void combo1List();
    void qtSpeaksItalian();

    void choosingFromTheListSetsTheSex();
    void typingIntoTheSelectorChangesNothing_data();
    void typingIntoTheSelectorChangesNothing();
    void wheelOverTheSelectorChangesNothing();
    void fieldsTakeThreeCharacters_data();
    void fieldsTakeThreeCharacters();
    void pressingTheButton_data();
    void pressingTheButton();
    void badWeightIsReportedAndKept();
    void enterInAnInputPressesTheButton_data();
    void enterInAnInputPressesTheButton();
    void enterInTheOpenListPicksItsItem();
    void typedTextIsShownAsTyped_data();
    void typedTextIsShownAsTyped();

private:
    template <typename T = QWidget> T *control(const QString &name) const
    {
        auto *widget = m_form->findChild<T *>(name);
        if (!widget)
            qFatal("no control %s", qPrintable(name));
        return widget;
    }
    void type(const QString &field, const QString &text);
    void choose(const QString &sex);

    std::unique_ptr<Form1> m_form;
    QFont m_desktopFont;
};

void TestForm1::initTestCase()
{
    installItalianTranslation(*QCoreApplication::instance());
    m_desktopFont = QApplication::font();
}

void TestForm1::init()
{
    m_form = std::make_unique<Form1>();
    m_form->show();
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
}

void TestForm1::cleanup()
{
    m_form.reset();
}

void TestForm1::controls_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QColor>("background");
    QTest::addColumn<QColor>("foreground");
    QTest::addColumn<double>("pointSize");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<QString>("toolTip");
    QTest::addColumn<int>("maxLength");

    const QColor cyan(0x80, 0xFF, 0xFF);
    const QColor magenta(0xFF, 0x00, 0xFF);
    const QColor red(0xFF, 0x00, 0x00);
    const QColor yellow(0xFF, 0xFF, 0x80);
    const int unlimited = QLineEdit().maxLength();

    QTest::newRow("Label2") << u"Label2"_s << fromTwips(330, 0, 9075, 495)
                            << u"FORMULE PER CALCOLARE IL TUO VELMORA  "_s << cyan << magenta
                            << 18.0 << true << QString() << 0;
    QTest::newRow("Label1 0") << u"Label1_0"_s << fromTwips(120, 1200, 3855, 495)
                              << u"Introduci il tuo peso  in Kg"_s << cyan << magenta << 13.5
                              << true << QString() << 0;
    QTest::newRow("Label1 1") << u"Label1_1"_s << fromTwips(4080, 1200, 4095, 495)
                              << u"Introduci la tua altezza in cm"_s << cyan << magenta << 13.5
                              << true << QString() << 0;
    QTest::newRow("Label4") << u"Label4"_s << fromTwips(8400, 1200, 1005, 480) << u"Sesso"_s << cyan
                            << magenta << 13.5 << true << QString() << 0;
    QTest::newRow("Peso") << u"Peso"_s << fromTwips(1200, 1800, 1095, 615) << u"60"_s << red
                          << noColour << 18.0 << false
                          << u"Dopo aver inserito il tuo peso  usa il mouse e passa "
                             u"all'inserimento dell'altro dato"_s
                          << 3;
    QTest::newRow("altezza") << u"altezza"_s << fromTwips(5400, 1800, 1095, 615) << u"170"_s << red
                             << noColour << 18.0 << false
                             << u"Per inserire dati fai il doppio click sul numero. Mi "
                                u"raccomando sincerità."_s
                             << 3;
    QTest::newRow("Combo1") << u"Combo1"_s << fromTwips(8400, 1800, 975, 315) << u"sesso"_s << red
                            << QColor(Qt::black) << 0.0 << false << u"Clicca sul triangolini"_s
                            << 0;
    QTest::newRow("Label1 2") << u"Label1_2"_s << fromTwips(4560, 3000, 2655, 615)
                              << u"Formula  di Broca"_s << cyan << noColour << 13.5 << true
                              << u"velmora maschio= altezza in cm- 100"_s << 0;
    QTest::newRow("broca") << u"broca"_s << fromTwips(5400, 3720, 1095, 555) << QString() << yellow
                           << noColour << 18.0 << false << QString() << unlimited;
    QTest::newRow("Command1") << u"Command1"_s << fromTwips(7440, 3120, 2055, 1935)
                              << u"Cliccami per stabilire le tue condizioni attuali"_s << yellow
                              << noColour << 13.5 << false << QString() << 0;
    QTest::newRow("Label1 3") << u"Label1_3"_s << fromTwips(4560, 4560, 2655, 615)
                              << u"Formula di Lorenz"_s << cyan << noColour << 13.5 << true
                              << QString() << 0;
    QTest::newRow("lorenz") << u"lorenz"_s << fromTwips(5400, 5280, 1095, 555) << QString()
                            << yellow << noColour << 18.0 << false << QString() << unlimited;
    QTest::newRow("Label1 4") << u"Label1_4"_s << fromTwips(2280, 6000, 6495, 735)
                              << u"Indice di massa corporea"_s << cyan << QColor(Qt::blue) << 24.0
                              << false << QString() << 0;
    QTest::newRow("imc") << u"imc"_s << fromTwips(4440, 6600, 2295, 555) << QString()
                         << QColor(0x80, 0xFF, 0x80) << noColour << 18.0 << false << QString()
                         << unlimited;
}

void TestForm1::controls()
{
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    QFETCH(QString, text);
    QFETCH(QColor, background);
    QFETCH(QColor, foreground);
    QFETCH(double, pointSize);
    QFETCH(bool, bold);
    QFETCH(QString, toolTip);
    QFETCH(int, maxLength);

    const QWidget *widget = control(name);
    QVERIFY(widget->isVisible());
    QCOMPARE(widget->geometry(), geometry);
    QCOMPARE(textOf(widget), text);
    QCOMPARE(widget->toolTip(), toolTip);
    // Colours hold whether or not the window is the active one.
    for (const auto group : {QPalette::Active, QPalette::Inactive}) {
        QCOMPARE(widget->palette().color(group, backgroundRole(widget)), background);
        if (foreground.isValid())
            QCOMPARE(widget->palette().color(group, textRole(widget)), foreground);
    }
    if (auto *label = qobject_cast<const QLabel *>(widget))
        QVERIFY(label->autoFillBackground());
    if (pointSize > 0) {
        const QFontInfo font(widget->font());
        QCOMPARE(font.family(), u"Liberation Sans"_s);
        QCOMPARE(font.pointSizeF(), pointSize);
        QCOMPARE(font.bold(), bold);
        if (!qobject_cast<const QPushButton *>(widget))
            QCOMPARE(alignmentOf(widget), Qt::AlignHCenter);
    }
    if (auto *edit = qobject_cast<const QLineEdit *>(widget))
        QCOMPARE(edit->maxLength(), maxLength);
}

void TestForm1::window()
{
    // The title form1.ui gives, which nothing may take away or change.
    QCOMPARE(m_form->windowTitle(), QStringLiteral(VELMORA_WINDOW_TITLE));
    QCOMPARE(m_form->size(), QSize(9555 / 15, 7185 / 15));
    // Larger, it keeps its layout from the top-left corner (tst_desktop).
    QCOMPARE(m_form->minimumSize(), m_form->size());
    QCOMPARE(m_form->palette().color(QPalette::Window), QColor(0xC0, 0xC0, 0xFF));
    QVERIFY(!m_form->windowIcon().isNull());
    // The message boxes and tooltips keep the desktop's font.
    QCOMPARE(QApplication::font(), m_desktopFont);
    const QLineEdit *sex = control<QLineEdit>(u"scelta"_s);
    QVERIFY(sex->isHidden());
    QCOMPARE(sex->text(), QString());
}

void TestForm1::focusOrder()
{
    QCOMPARE(QApplication::focusWidget(), control(u"Combo1"_s));
    QStringList visited;
    for (int press = 0; press < 7; ++press) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited.append(QApplication::focusWidget()->objectName());
    }
    QCOMPARE(visited, (QStringList{u"Command1"_s, u"Peso"_s, u"altezza"_s, u"broca"_s, u"lorenz"_s,
                                   u"imc"_s, u"Combo1"_s}));
}

void TestForm1::combo1List()
{
    const auto *combo = control<QComboBox>(u"Combo1"_s);
    QVERIFY(combo->isEditable());
    QCOMPARE(combo->count(), 2);
    QCOMPARE(combo->itemText(0), u"Femmina"_s);
    QCOMPARE(combo->itemText(1), u"Maschio"_s);
    QCOMPARE(combo->currentIndex(), -1);

    // A chosen item shows whole in the narrow edit area, which keeps a
    // margin of two pixels each side. Widths are the font's own, rounded up,
    // as Linux lays text out: on Windows the offscreen platform's FreeType
    // hints every letter to whole pixels, which no desktop draws.
    const QLineEdit *edit = combo->lineEdit();
    QFont unhinted = edit->font();
    unhinted.setHintingPreference(QFont::PreferNoHinting);
    const QFontMetricsF metrics(unhinted);
    for (const QString &item : {combo->itemText(0), combo->itemText(1)})
        QVERIFY2(std::ceil(metrics.horizontalAdvance(item)) + 4 <= edit->width(), qPrintable(item));
}

void TestForm1::qtSpeaksItalian()
{
    const std::unique_ptr<QMenu> menu(control<QLineEdit>(u"Peso"_s)->createStandardContextMenu());
    QStringList actions;
    for (const QAction *action : menu->actions())
        actions.append(action->text().remove(u'&').section(u'\t', 0, 0));
    QVERIFY2(actions.contains(u"Incolla"_s), qPrintable(actions.join(u", ")));
}

// Picks an item from the open list with the mouse, as a person does.
void TestForm1::choose(const QString &sex)
{
    auto *combo = control<QComboBox>(u"Combo1"_s);
    combo->showPopup();
    QAbstractItemView *list = combo->view();
    QTRY_VERIFY(list->isVisible());
    const QModelIndex item = list->model()->index(combo->findText(sex), 0);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(item).center());
    QTRY_VERIFY(!list->isVisible());
}

void TestForm1::choosingFromTheListSetsTheSex()
{
    const QLineEdit *sex = control<QLineEdit>(u"scelta"_s);
    choose(u"Femmina"_s);
    QCOMPARE(sex->text(), u"Femmina"_s);
    choose(u"Maschio"_s);
    QCOMPARE(sex->text(), u"Maschio"_s);

    // The keyboard chooses from the list too.
    auto *combo = control<QComboBox>(u"Combo1"_s);
    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_Up);
    QCOMPARE(sex->text(), u"Femmina"_s);
}

void TestForm1::typingIntoTheSelectorChangesNothing_data()
{
    QTest::addColumn<Qt::Key>("leave");

    QTest::newRow("then Enter") << Qt::Key_Return;
    QTest::newRow("then the keypad's Enter") << Qt::Key_Enter;
    QTest::newRow("then Tab away") << Qt::Key_Tab;
}

void TestForm1::typingIntoTheSelectorChangesNothing()
{
    QFETCH(Qt::Key, leave);

    const QLineEdit *sex = control<QLineEdit>(u"scelta"_s);
    auto *combo = control<QComboBox>(u"Combo1"_s);
    choose(u"Maschio"_s);
    combo->setFocus();
    combo->lineEdit()->selectAll();
    QTest::keyClicks(combo, u"Femmina"_s);
    // Enter assesses too (enterInAnInputPressesTheButton).
    ModalAnswerer answerer;
    QTest::keyClick(combo, leave);

    QCOMPARE(sex->text(), u"Maschio"_s);
    QCOMPARE(combo->count(), 2);
    QCOMPARE(combo->itemText(0), u"Femmina"_s);
    QCOMPARE(combo->itemText(1), u"Maschio"_s);
}

void TestForm1::wheelOverTheSelectorChangesNothing()
{
    auto *combo = control<QComboBox>(u"Combo1"_s);
    const QPoint centre = combo->rect().center();
    for (const int delta : {-120, 120, -120}) {
        QWheelEvent wheel(centre, combo->mapToGlobal(centre), {}, {0, delta}, Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(combo, &wheel);
    }
    QCOMPARE(combo->currentText(), u"sesso"_s);
    QCOMPARE(control<QLineEdit>(u"scelta"_s)->text(), QString());
}

void TestForm1::fieldsTakeThreeCharacters_data()
{
    QTest::addColumn<QString>("field");

    QTest::newRow("Peso") << u"Peso"_s;
    QTest::newRow("altezza") << u"altezza"_s;
}

void TestForm1::fieldsTakeThreeCharacters()
{
    QFETCH(QString, field);
    type(field, u"1234"_s);
    QCOMPARE(control<QLineEdit>(field)->text(), u"123"_s);
}

void TestForm1::type(const QString &field, const QString &text)
{
    auto *edit = control<QLineEdit>(field);
    QTest::mouseDClick(edit, Qt::LeftButton);
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

void TestForm1::pressingTheButton_data()
{
    QTest::addColumn<QString>("weight");
    QTest::addColumn<QString>("height");
    QTest::addColumn<QString>("sex");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QStringList>("results");

    using namespace ExpectedMessages;

    QTest::newRow("a man of 80 kg and 180 cm")
        << u"80"_s << u"180"_s << u"Maschio"_s << QStringList{normal}
        << QStringList{u"80"_s, u"72"_s, u"24"_s};
    QTest::newRow("a woman of 70 kg and 170 cm")
        << u"70"_s << u"170"_s << u"Femmina"_s << QStringList{overweight}
        << QStringList{u"70"_s, u"65"_s, u"24"_s};
    QTest::newRow("both fields emptied")
        << QString() << QString() << QString() << QStringList{missingInput, normal}
        << QStringList{u"70"_s, u"65"_s, u"20"_s};
    QTest::newRow("a height of 70")
        << u"60"_s << u"70"_s << QString() << QStringList{implausibleHeight, normal}
        << QStringList{u"70"_s, u"65"_s, u"20"_s};
}

void TestForm1::pressingTheButton()
{
    QFETCH(QString, weight);
    QFETCH(QString, height);
    QFETCH(QString, sex);
    QFETCH(QStringList, messages);
    QFETCH(QStringList, results);

    type(u"Peso"_s, weight);
    type(u"altezza"_s, height);
    if (!sex.isEmpty())
        choose(sex);
    ModalAnswerer answerer;
    QTest::mouseClick(control(u"Command1"_s), Qt::LeftButton);

    QCOMPARE(answerer.texts(), messages);
    for (const ModalAnswerer::Box &box : answerer.boxes) {
        QCOMPARE(box.title, ExpectedMessages::boxTitle);
        QCOMPARE(box.buttons, QStringList{u"OK"_s});
    }
    QCOMPARE((QStringList{control<QLineEdit>(u"broca"_s)->text(),
                          control<QLineEdit>(u"lorenz"_s)->text(),
                          control<QLineEdit>(u"imc"_s)->text()}),
             results);
    QCOMPARE(control<QLineEdit>(u"Peso"_s)->text(), QString());
    QTRY_COMPARE(QApplication::focusWidget(), control(u"Peso"_s));

    // The window takes the next person's weight at once.
    QTest::keyClicks(QApplication::focusWidget(), u"55"_s);
    QCOMPARE(control<QLineEdit>(u"Peso"_s)->text(), u"55"_s);
}

void TestForm1::badWeightIsReportedAndKept()
{
    auto *index = control<QLineEdit>(u"imc"_s);
    index->setText(u"33"_s);
    type(u"Peso"_s, u"abc"_s);
    type(u"altezza"_s, u"170"_s);
    QWidget *button = control(u"Command1"_s);
    ModalAnswerer answerer;
    QTest::mouseClick(button, Qt::LeftButton);

    QCOMPARE(answerer.texts(), QStringList{u"Il peso \"abc\" non è un numero."_s});
    QVERIFY(answerer.boxes.constFirst().warning);
    QCOMPARE(control<QLineEdit>(u"broca"_s)->text(), u"70"_s);
    QCOMPARE(control<QLineEdit>(u"lorenz"_s)->text(), u"65"_s);
    QCOMPARE(index->text(), u"33"_s);
    QCOMPARE(control<QLineEdit>(u"Peso"_s)->text(), u"abc"_s);
    QTRY_COMPARE(QApplication::focusWidget(), button);

    // The window goes on working once the weight is mended.
    type(u"Peso"_s, u"60"_s);
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(index->text(), u"20"_s);
}

void TestForm1::enterInAnInputPressesTheButton_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<Qt::Key>("key");

    for (const QString &input : {u"Peso"_s, u"altezza"_s, u"Combo1"_s}) {
        QTest::addRow("Return in %s", qPrintable(input)) << input << Qt::Key_Return;
        QTest::addRow("the keypad's Enter in %s", qPrintable(input)) << input << Qt::Key_Enter;
    }
}

void TestForm1::enterInAnInputPressesTheButton()
{
    QFETCH(QString, input);
    QFETCH(Qt::Key, key);

    type(u"Peso"_s, u"80"_s);
    type(u"altezza"_s, u"180"_s);
    control(input)->setFocus(Qt::TabFocusReason);
    ModalAnswerer answerer;
    QTest::keyClick(m_form->windowHandle(), key);

    // One run, as one click gives.
    QCOMPARE(answerer.texts(), QStringList{ExpectedMessages::normal});
    QCOMPARE((QStringList{control<QLineEdit>(u"broca"_s)->text(),
                          control<QLineEdit>(u"lorenz"_s)->text(),
                          control<QLineEdit>(u"imc"_s)->text()}),
             (QStringList{u"80"_s, u"72"_s, u"24"_s}));
    QCOMPARE(control<QLineEdit>(u"Peso"_s)->text(), QString());
    QTRY_COMPARE(QApplication::focusWidget(), control(u"Peso"_s));
    QVERIFY2(answerer.problem().isEmpty(), qPrintable(answerer.problem()));
}

void TestForm1::enterInTheOpenListPicksItsItem()
{
    auto *combo = control<QComboBox>(u"Combo1"_s);
    combo->setFocus(Qt::TabFocusReason);
    ModalAnswerer answerer;
    QTest::keyClick(m_form->windowHandle(), Qt::Key_F4);
    QTRY_VERIFY(combo->view()->isVisible());
    QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_Down);
    QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_Return);

    QTRY_VERIFY(!combo->view()->isVisible());
    QCOMPARE(control<QLineEdit>(u"scelta"_s)->text(), combo->currentText());
    QVERIFY(!combo->currentText().isEmpty());
    QCOMPARE(answerer.texts(), QStringList());
    QCOMPARE(control<QLineEdit>(u"imc"_s)->text(), QString());
}

void TestForm1::typedTextIsShownAsTyped_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("warning");

    const QList<std::pair<QString, QString>> fields{{u"Peso"_s, u"Il peso"_s},
                                                    {u"altezza"_s, u"L'altezza"_s}};
    for (const auto &[field, noun] : fields) {
        for (const QString &typed :
             {u"<b>"_s, u"<i>"_s, u"<u>"_s, u"<s>"_s, u"&lt"_s, u"&am"_s, u"<p>"_s}) {
            QTest::addRow("%s %s", qPrintable(field), qPrintable(typed))
                << field << typed << u"%1 \"%2\" non è un numero."_s.arg(noun, typed);
        }
    }
}

void TestForm1::typedTextIsShownAsTyped()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, warning);

    type(u"Peso"_s, u"80"_s);
    type(u"altezza"_s, u"180"_s);
    type(field, typed);
    QCOMPARE(control<QLineEdit>(field)->text(), typed);
    QString painted;
    ModalAnswerer answerer([&](QMessageBox *box) { painted = paintsPlainly(box, warning); });
    QTest::mouseClick(control(u"Command1"_s), Qt::LeftButton);

    QCOMPARE(answerer.texts(), QStringList{warning});
    QVERIFY2(painted.isEmpty(), qPrintable(painted));
}

QTEST_MAIN(TestForm1)
#include "tst_form1.moc"
