#include "window/form1.h"
#include "window/italiantranslation.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("velmora"));
    QApplication::setApplicationVersion(QStringLiteral(PROJECT_VERSION));
    // Lets Wayland compositors find the menu entry, and with it the icon.
    QApplication::setDesktopFileName(QStringLiteral("org.example.velmora"));
    installItalianTranslation(application);

    Form1 window;
    window.show();
    return QApplication::exec();
}
