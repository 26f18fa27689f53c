#include "firstframe.h"

#include "window/form1.h"
#include "window/mends/fontsetupreadahead.h"
#include "window/mends/mendswitch.h"
#include "window/startup.h"

#include <QApplication>
#include <QByteArrayList>

// The program's own start-up, ended as soon as its first frame is on screen;
// VELMORA_MENDS_OFF names mends to leave out, to measure what each buys.
int main(int argc, char *argv[])
{
    turnMendsOff(qgetenv("VELMORA_MENDS_OFF").split(','));
    QElapsedTimer sinceMain;
    sinceMain.start();
    FontSetupReadAhead fontSetup;
    QApplication application(argc, argv);
    fontSetup.wait();
    FirstFrame firstFrame(sinceMain);
    const auto window = startProgram(application);
    return QApplication::exec();
}
