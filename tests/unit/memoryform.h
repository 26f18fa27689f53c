// SPDX-FileCopyrightText: 2026 Squadra Velmora
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/form.h"

#include <QHash>
#include <QList>
#include <QStringList>

// A form held in memory that records, in order, every write, focus move and
// message the logic makes, so a test can state the whole expected trace.
class MemoryForm : public Form
{
public:
    explicit MemoryForm(const QHash<Field, QString> &texts = {});

    QString Text(Field field) const override;
    void SetText(Field field, const QString &text) override;
    void SetFocus(Field field) override;
    void ShowMessage(const QString &prompt) override;

    // The entries the trace holds for each operation.
    static QString write(Field field, const QString &text);
    static QString focus(Field field);
    static QString message(const QString &prompt);

    QStringList trace;
    // The prompts of the messages alone, in order.
    QStringList prompts;
    // Every field read, in order; kept apart so traces stay short.
    mutable QList<Field> reads;

private:
    QHash<Field, QString> m_texts;
};
