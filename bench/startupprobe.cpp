#include "firstframe.h"

#include "window/mends/fontsetupreadahead.h"
#include "window/form1.h"
#include "window/startup.h"

#include <QApplication>

// The program's own start-up, ended as soon as its first frame is on screen.
int main(int argc, char *argv[])
{
    QElapsedTimer sinceMain;
    sinceMain.start();
    FontSetupReadAhead fontSetup;
    QApplication application(argc, argv);
    fontSetup.wait();
    FirstFrame firstFrame(sinceMain);
    const auto window = startProgram(application);
    return QApplication::exec();
}
