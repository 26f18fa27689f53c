// SPDX-FileCopyrightText: 2026 Squadra Velmora
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/fontsetupreadahead.h"
#include "window/form1.h"
#include "window/startup.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    FontSetupReadAhead fontSetup;
    QApplication application(argc, argv);
    fontSetup.wait();
    const auto window = startProgram(application);
    return QApplication::exec();
}
