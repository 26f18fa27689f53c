#pragma once

// The fault: what Qt tells screen readers about a line edit holding a short
// plain text is wrong in three ways.
// - The text attribute runs it reports cover no text at all, and Orca, which
//   reads a line as the runs it is made of, reads "170" as "17".
// - It never finds the word at the end of a text, where the caret stands after
//   typing, and the screen reader's request hangs the program.
// - It reports a field's caret the first time it "moves", even where it
//   stays, and an empty field never written moves it as it takes the focus,
//   before the focus is reported: Orca follows the caret into the field in
//   silence and then takes the focus as old news, so Tab into it says nothing.
// Seen on: Qt 6.4.2 (Debian 12) and Qt 6.8.2 (Debian 13), all three, by
// tst_atspi_unmended; no fix is named in the release notes or bug reports of
// Qt 6.5 to 6.8.
// How to see it: run the program with the mend off (tests/velmoramendsoff.cpp) and
// ask it over the accessibility bus, as tests/atspi_faults.py does (the
// ctest tst_atspi_unmended): each check of tst_atspi that meets a fault fails.
// scripts/orca.sh lets Orca itself say it.
// Why: a blind person must hear every number whole, and every field as Tab
// reaches it, and reading a field must not hang the program. So the fields
// get an interface of our own, on the Qt versions the faults were seen on
// (6.4 to 6.8, the build's and the running one's); on any other,
// tst_atspi tells whether Qt reads the fields right by itself.

class QAccessibleInterface;
class QLineEdit;
class QObject;
class QString;

// An interface for a plain line edit (normal echo, no validator or input
// mask) made for the factory, or null where Qt's own will do: on other
// versions, or with the mend off.
QAccessibleInterface *mendedFieldInterface(const QString &className, QObject *object);

// Settles where the field's caret starts, so that its first report comes now
// rather than as the field takes the focus; where the mend works.
void settleStartingCaret(QLineEdit *field);
