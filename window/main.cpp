#include "window/fontsahead.h"
#include "window/form1.h"
#include "window/startup.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    const auto fontSetupRead = readFontSetupAhead();
    QApplication application(argc, argv);
    fontSetupRead.wait();
    const auto window = startProgram(application);
    return QApplication::exec();
}
