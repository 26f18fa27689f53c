// SPDX-FileCopyrightText: 2026 Squadra Velmora
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/startup.h"

#include "facts/version.h"
#include "window/accessibility.h"
#include "window/form1.h"
#include "window/italiantranslation.h"
#ifdef Q_OS_WIN
#include "window/bundledfonts.h"
#endif

#include <QApplication>

std::unique_ptr<Form1> startProgram(QApplication &application)
{
    QApplication::setApplicationName(QStringLiteral("velmora"));
    QApplication::setApplicationVersion(QStringLiteral(VELMORA_VERSION_STRING));
    // Lets Wayland compositors find the menu entry, and with it the icon.
    QApplication::setDesktopFileName(QStringLiteral("org.example.velmora"));
    installItalianTranslation(application);
    installAccessibleInterfaces();
#ifdef Q_OS_WIN
    loadBundledFonts();
#endif

    auto window = std::make_unique<Form1>();
    window->show();
    return window;
}
