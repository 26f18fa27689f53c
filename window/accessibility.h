#pragma once

class QLineEdit;

// What screen readers get beyond Qt 6.4's own accessibility interfaces: line
// edits whose text attributes cover their whole text (Qt's cover nothing, and
// Orca then reads "170" as "17") and that find the word at the end of their
// text (Qt's look for it forever), and a top-level plain widget exposed as a
// window, a frame to AT-SPI, rather than a filler. Installed once; widgets
// made before the first call keep Qt's interfaces.
void installAccessibleInterfaces();

// Reports where the field's caret starts. Qt 6.4 reports a line edit's caret
// the first time it moves, even if it stays where it was, and an empty field
// that was never written first "moves" it when it takes the focus, before Qt
// reports the focus. Orca follows the caret into the field silently and then
// takes the focus as old news: Tab into the field would say nothing.
void reportStartingCaret(QLineEdit *field);
