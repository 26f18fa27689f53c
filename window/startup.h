// SPDX-FileCopyrightText: 2026 Squadra Velmora
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <memory>

class Form1;
class QApplication;

// Everything the program does between creating the application and entering
// its event loop: names it, makes Qt's own texts Italian, gives screen readers
// the interfaces made for the window, and shows it.
// The start-up probe calls this too, so what it measures is what people get.
std::unique_ptr<Form1> startProgram(QApplication &application);
