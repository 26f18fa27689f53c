#include "window/mends/keyboardafterbox.h"

#include "window/mends/mendguard.h"

#include <QWidget>

void takeKeyboardBackAfterBox(QWidget *window)
{
    if (mendApplies(Mend::KeyboardAfterBox))
        window->activateWindow();
}
