#pragma once

#include <memory>

class Form1;
class QApplication;

// Everything the program does between creating the application and entering
// its event loop: names it, makes Qt's own texts Italian, gives screen readers
// the interfaces made for the window, and shows it.
// The start-up probe calls this too, so what it measures is what people get.
std::unique_ptr<Form1> startProgram(QApplication &application);
