// SPDX-FileCopyrightText: 2026 Squadra Velmora
// SPDX-License-Identifier: GPL-3.0-or-later

// The window on a desktop with a dark theme. A platform theme such as GTK's
// dark Adwaita gives the application a palette of light text on dark grey;
// wherever the layout fixes a light background, the text on it must stay
// dark, as it is on a light desktop.

#include "paletteroles.h"
#include "window/form1.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// The palette a platform theme with a dark appearance gives the application,
// in the colours of Qt's own dark Fusion palette.
QPalette darkDesktop()
{
    const QColor text(240, 240, 240);
    const QColor window(50, 50, 50);
    return QPalette(text, window, window.lighter(150), window.darker(150), window.darker(130), text,
                    window.darker(140));
}

// The control that draws the text: for the sex selector, its edit area.
QWidget *textControl(const Form1 &form, const QString &name)
{
    auto *widget = form.findChild<QWidget *>(name);
    if (auto *combo = qobject_cast<QComboBox *>(widget))
        return combo->lineEdit();
    return widget;
}

// Frames are drawn in the desktop's colours; what lies inside them is the
// control's own.
QImage inside(QWidget *control)
{
    constexpr int frame = 4;
    return control->grab(control->rect().adjusted(frame, frame, -frame, -frame)).toImage();
}

} // namespace

class DarkThemeTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void textStaysDarkOnLightBackgrounds_data();
    void textStaysDarkOnLightBackgrounds();

private:
    std::unique_ptr<Form1> shownForm(const QPalette &desktop, const QString &name,
                                     const QString &text);

    QPalette m_lightDesktop;
};

void DarkThemeTest::initTestCase()
{
    m_lightDesktop = QApplication::palette();
    // A text cursor that does not blink looks the same in every picture.
    QApplication::setCursorFlashTime(0);
}

void DarkThemeTest::cleanup()
{
    QApplication::setPalette(m_lightDesktop);
}

std::unique_ptr<Form1> DarkThemeTest::shownForm(const QPalette &desktop, const QString &name,
                                                const QString &text)
{
    QApplication::setPalette(desktop);
    auto form = std::make_unique<Form1>();
    if (auto *field = qobject_cast<QLineEdit *>(textControl(*form, name)); field && !text.isNull())
        field->setText(text);
    form->show();
    if (!QTest::qWaitForWindowActive(form.get()))
        return nullptr;
    return form;
}

void DarkThemeTest::textStaysDarkOnLightBackgrounds_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");

    QTest::newRow("title, magenta on cyan") << u"Label2"_s << QString();
    QTest::newRow("weight caption, magenta on cyan") << u"Label1_0"_s << QString();
    QTest::newRow("height caption, magenta on cyan") << u"Label1_1"_s << QString();
    QTest::newRow("sex caption, magenta on cyan") << u"Label4"_s << QString();
    QTest::newRow("Broca caption, on cyan") << u"Label1_2"_s << QString();
    QTest::newRow("Lorenz caption, on cyan") << u"Label1_3"_s << QString();
    QTest::newRow("index caption, blue on cyan") << u"Label1_4"_s << QString();
    QTest::newRow("weight, on red") << u"Peso"_s << u"80"_s;
    QTest::newRow("height, on red") << u"altezza"_s << u"180"_s;
    QTest::newRow("sex selector, black on red") << u"Combo1"_s << QString();
    QTest::newRow("Broca result, on yellow") << u"broca"_s << u"70"_s;
    QTest::newRow("Lorenz result, on yellow") << u"lorenz"_s << u"65"_s;
    QTest::newRow("index result, on green") << u"imc"_s << u"20"_s;
    QTest::newRow("button caption, on yellow") << u"Command1"_s << QString();
}

void DarkThemeTest::textStaysDarkOnLightBackgrounds()
{
    QFETCH(QString, name);
    QFETCH(QString, text);

    QColor lightText[QPalette::NColorGroups], lightBackground[QPalette::NColorGroups];
    QImage lightPicture;
    {
        const auto light = shownForm(m_lightDesktop, name, text);
        QVERIFY(light);
        QWidget *control = textControl(*light, name);
        for (const auto group : {QPalette::Active, QPalette::Inactive}) {
            lightText[group] = control->palette().color(group, textRole(control));
            lightBackground[group] = control->palette().color(group, backgroundRole(control));
        }
        lightPicture = inside(control);
    }

    const auto dark = shownForm(darkDesktop(), name, text);
    QVERIFY(dark);
    QWidget *control = textControl(*dark, name);
    for (const auto group : {QPalette::Active, QPalette::Inactive}) {
        const QColor textColour = control->palette().color(group, textRole(control));
        const QColor background = control->palette().color(group, backgroundRole(control));
        QCOMPARE(textColour, lightText[group]);
        QCOMPARE(background, lightBackground[group]);
        QVERIFY2(qGray(textColour.rgb()) < qGray(background.rgb()),
                 qPrintable(u"%1 text on %2"_s.arg(textColour.name(), background.name())));
    }
    // What is drawn, text and background, is what a light desktop shows.
    QCOMPARE(inside(control), lightPicture);
}

QTEST_MAIN(DarkThemeTest)
#include "tst_darktheme.moc"
