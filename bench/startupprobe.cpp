// SPDX-FileCopyrightText: 2026 Squadra Velmora
// SPDX-License-Identifier: GPL-3.0-or-later

#include "firstframe.h"

#include "window/fontsetupreadahead.h"
#include "window/form1.h"
#include "window/startup.h"

#include <QApplication>

#include <optional>

// The program's own start-up, ended as soon as its first frame is on screen.
// To measure what each buys, VELMORA_MENDS_OFF turns mends off (the probe is
// built with the tests' switch), and VELMORA_PROBE_NO_READAHEAD, set to
// anything, leaves the font setup's read-ahead out.
int main(int argc, char *argv[])
{
    QElapsedTimer sinceMain;
    sinceMain.start();
    std::optional<FontSetupReadAhead> fontSetup;
    if (!qEnvironmentVariableIsSet("VELMORA_PROBE_NO_READAHEAD"))
        fontSetup.emplace();
    QApplication application(argc, argv);
    if (fontSetup)
        fontSetup->wait();
    FirstFrame firstFrame(sinceMain);
    const auto window = startProgram(application);
    return QApplication::exec();
}
