// SPDX-FileCopyrightText: 2026 Squadra Velmora
// SPDX-License-Identifier: GPL-3.0-or-later

// The application's font, on a desktop whose theme gives a generic family
// ("Sans Serif", as Qt's own themes do) and later another font, as a person
// may choose in the desktop's settings. The desktop here is a platform theme
// of the test's own. The checks run in order in one process: a font once
// found is never looked up again.
//
// - The window's fields are made without looking the desktop's font up,
//   which on a desktop's thousands of fonts costs a search of them all
//   (window/mends/applicationfontwhilebuilding).
// - Qt's fault that the mend works around is still there: a new line edit
//   looks the application's font up, though its window has another.
// - Afterwards the program follows the desktop's font: the message boxes
//   shown after the theme has changed take its new font.

#include "modalanswerer.h"
#include "window/form1.h"
#include "window/mends/mendguard.h"

#include <QApplication>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QtPlugin>
#include <qpa/qplatformtheme.h>
#include <qpa/qplatformthemeplugin.h>
#include <qpa/qwindowsysteminterface.h>

using namespace Qt::StringLiterals;

namespace {

// The theme's general font, which the test changes.
QFont desktopFont(u"Sans Serif"_s, 9);

class ChangingTheme : public QPlatformTheme
{
public:
    const QFont *font(Font type) const override
    {
        return type == SystemFont ? &desktopFont : nullptr;
    }
};

// The font families Qt looks up while it lives, from Qt's own log of its
// font matching.
class FontLookups
{
public:
    FontLookups()
    {
        s_families.clear();
        QLoggingCategory::setFilterRules(u"qt.text.font.match.debug=true"_s);
        s_previous = qInstallMessageHandler(record);
    }
    ~FontLookups()
    {
        QLoggingCategory::setFilterRules(u"qt.text.font.match.debug=false"_s);
        qInstallMessageHandler(s_previous);
    }
    FontLookups(const FontLookups &) = delete;
    FontLookups &operator=(const FontLookups &) = delete;

    QStringList families() const { return s_families; }

private:
    static void record(QtMsgType type, const QMessageLogContext &context, const QString &message)
    {
        static const QRegularExpression family(u"family: (.*) \\["_s);
        if (qstrcmp(context.category, "qt.text.font.match") != 0)
            return s_previous(type, context, message);
        for (const auto &match : family.globalMatch(message))
            s_families.append(match.captured(1));
    }

    static inline QStringList s_families;
    static inline QtMessageHandler s_previous = nullptr;
};

} // namespace

class ChangingThemePlugin : public QPlatformThemePlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QPlatformThemeFactoryInterface_iid FILE "changingtheme.json")

public:
    QPlatformTheme *create(const QString &key, const QStringList &) override
    {
        return key == u"velmora-changing" ? new ChangingTheme : nullptr;
    }
};

Q_IMPORT_PLUGIN(ChangingThemePlugin)

class TestApplicationFont : public QObject
{
    Q_OBJECT

private slots:
    void fieldsAreMadeWithoutTheDesktopsFont();
    void aNewLineEditLooksTheApplicationsFontUp();
    void boxesTakeTheDesktopsNewFont();
};

void TestApplicationFont::fieldsAreMadeWithoutTheDesktopsFont()
{
    if (!mendApplies(Mend::ApplicationFontWhileBuilding))
        QSKIP("the mend does not work with this Qt (window/mends/mends.cmake)");
    QCOMPARE(QApplication::font(), desktopFont);
    QStringList looked;
    {
        const FontLookups lookups;
        const Form1 window;
        looked = lookups.families();
    }
    qInfo("looked up: %s", qPrintable(looked.join(u", "_s)));
    QVERIFY(!looked.contains(desktopFont.family()));
    QCOMPARE(QApplication::font(), desktopFont);
}

void TestApplicationFont::aNewLineEditLooksTheApplicationsFontUp()
{
    if (!mendApplies(Mend::ApplicationFontWhileBuilding) &&
        !mendTurnedOff(Mend::ApplicationFontWhileBuilding))
        QSKIP("the mend does not work with this Qt (window/mends/mends.cmake)");
    QWidget window;
    window.setFont(QFont(u"Liberation Sans"_s, 12));
    QVERIFY(QFontInfo(window.font()).exactMatch());
    const FontLookups lookups;
    const QLineEdit field(&window);
    qInfo("looked up: %s", qPrintable(lookups.families().join(u", "_s)));
    QVERIFY2(lookups.families().contains(desktopFont.family()),
             "Qt laid a new line edit out in its window's font alone: the mend "
             "ApplicationFontWhileBuilding is needed no more on this Qt");
}

void TestApplicationFont::boxesTakeTheDesktopsNewFont()
{
    Form1 window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    desktopFont = QFont(u"Liberation Serif"_s, 15);
    QWindowSystemInterface::handleThemeChange<QWindowSystemInterface::SynchronousDelivery>();

    QCOMPARE(QApplication::font(), desktopFont);
    window.findChild<QLineEdit *>(u"Peso"_s)->clear();
    QFont shown;
    ModalAnswerer answerer([&shown](QMessageBox *box) {
        for (const QLabel *label : box->findChildren<QLabel *>()) {
            if (label->text() == box->text())
                shown = label->font();
        }
    });
    window.findChild<QPushButton *>(u"Command1"_s)->click();
    QVERIFY(!answerer.boxes.isEmpty());
    const QFontInfo font(shown);
    QCOMPARE(font.family(), desktopFont.family());
    QCOMPARE(font.pointSizeF(), desktopFont.pointSizeF());
}

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORMTHEME", "velmora-changing");
    QApplication application(argc, argv);
    TestApplicationFont test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_applicationfont.moc"
