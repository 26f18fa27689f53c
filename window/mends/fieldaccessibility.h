#pragma once

class QAccessibleInterface;
class QLineEdit;
class QObject;
class QString;

// What Qt 6.4 tells screen readers about a line edit holding a short plain
// text, where it tells them wrong:
// - the text attribute runs it reports cover no text at all, and Orca, which
//   reads a line as the runs it is made of, reads "170" as "17";
// - it never finds the word at the end of a text, where the caret stands after
//   typing, and the screen reader's request hangs the program;
// - it reports a field's caret the first time it "moves", even where it stays,
//   and an empty field never written moves it as it takes the focus, before
//   the focus is reported: Orca follows the caret into the field in silence
//   and then takes the focus as old news, so Tab into it says nothing.
// We found no fix for these in the release notes or bug reports of Qt 6.5 to
// 6.8 (6.8 adds object attributes and announcements, not these), and Debian
// 13's Qt 6.8.2 still has all three: with Qt's own interface its line edits
// report runs of no text, hang on the word at the end of "60", and report the
// caret of an empty result field before its focus. So the mends stand up to
// Qt 6.8 and step aside from Qt 6.9 on, where tst_atspi, which fails on each
// fault, tells whether Qt reads the fields right by itself.

// An interface for a plain line edit (normal echo, no validator or input
// mask) made for the factory, or null where Qt's own will do.
QAccessibleInterface *mendedFieldInterface(const QString &className, QObject *object);

// Settles where the field's caret starts, so that its first report comes now
// rather than as the field takes the focus.
void settleStartingCaret(QLineEdit *field);
