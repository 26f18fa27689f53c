#include "window/startup.h"

#include "window/accessibility.h"
#include "window/form1.h"
#include "window/italiantranslation.h"

#include <QApplication>

std::unique_ptr<Form1> startProgram(QApplication &application)
{
    QApplication::setApplicationName(QStringLiteral("velmora"));
    QApplication::setApplicationVersion(QStringLiteral(PROJECT_VERSION));
    // Lets Wayland compositors find the menu entry, and with it the icon.
    QApplication::setDesktopFileName(QStringLiteral("org.example.velmora"));
    installItalianTranslation(application);
    installAccessibleInterfaces();

    auto window = std::make_unique<Form1>();
    window->show();
    return window;
}
