#include "window/form1.h"
#include "window/startup.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    const auto window = startProgram(application);
    return QApplication::exec();
}
