// SPDX-FileCopyrightText: 2026 Squadra Velmora
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The mend FieldAccessibility, declared in window/mends/mends.cmake (the
// fault, the mend, where it was seen and works, the test that shows it);
// scripts/orca.sh lets Orca say what it mends.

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
