// SPDX-FileCopyrightText: 2026 Squadra Velmora
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QCoreApplication;

// Makes Qt's own texts (context menus, message box buttons) Italian too,
// whatever the system's language.
void installItalianTranslation(QCoreApplication &application);
