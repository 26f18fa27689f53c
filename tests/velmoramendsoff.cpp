// The program as it starts, with the mends VELMORA_MENDS_OFF names (separated
// by commas) turned off: on it the tests show that the faults the mends are
// for are still there. The program itself reads no such setting.

#include "window/form1.h"
#include "window/mends/fontsetupreadahead.h"
#include "window/mends/mendswitch.h"
#include "window/startup.h"

#include <QApplication>
#include <QByteArrayList>

int main(int argc, char *argv[])
{
    turnMendsOff(qgetenv("VELMORA_MENDS_OFF").split(','));
    FontSetupReadAhead fontSetup;
    QApplication application(argc, argv);
    fontSetup.wait();
    const auto window = startProgram(application);
    return QApplication::exec();
}
