// SPDX-FileCopyrightText: 2026 Squadra Velmora
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// FieldAccessibility in window/mends/mends.cmake, where it is declared with
// where it was seen: what Qt 6.4.2 and 6.8.2 tell a screen reader of a plain
// line edit is wrong. Its attribute runs cover no text, so Orca reads "170"
// as "17"; the word at the end of its text hangs the program; its caret is
// reported moving before its focus, so Tab into an empty field says nothing.
// No bug report found. Shown by tst_atspi_unmended_FieldAccessibility;
// scripts/orca.sh lets Orca say it.

class QAccessibleInterface;
class QLineEdit;
class QObject;
class QString;

// An interface for a plain line edit (normal echo, no validator or input
// mask) made for the factory, or null where Qt's own will do.
QAccessibleInterface *mendedFieldInterface(const QString &className, QObject *object);

// Settles where the field's caret starts, so that its first report comes now
// rather than as the field takes the focus; where the mend works.
void settleStartingCaret(QLineEdit *field);
