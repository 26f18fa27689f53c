// SPDX-FileCopyrightText: 2026 Squadra Velmora
// SPDX-License-Identifier: GPL-3.0-or-later

#include "firstframe.h"

#include <QApplication>
#include <QLabel>

// The least any Qt window with words in it costs: one window of the program's
// size holding one caption, ended as soon as its first frame is on screen.
int main(int argc, char *argv[])
{
    QElapsedTimer sinceMain;
    sinceMain.start();
    QApplication application(argc, argv);
    FirstFrame firstFrame(sinceMain);
    QWidget window;
    window.setFixedSize(637, 479);
    QLabel caption(QStringLiteral("Il tuo velmora"), &window);
    window.show();
    return QApplication::exec();
}
