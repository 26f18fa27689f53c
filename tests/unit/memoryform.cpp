// SPDX-FileCopyrightText: 2026 Squadra Velmora
// SPDX-License-Identifier: GPL-3.0-or-later

#include "memoryform.h"

MemoryForm::MemoryForm(const QHash<Field, QString> &texts)
    : m_texts(texts)
{}

QString MemoryForm::Text(Field field) const
{
    reads.append(field);
    return m_texts.value(field);
}

void MemoryForm::SetText(Field field, const QString &text)
{
    m_texts.insert(field, text);
    trace.append(write(field, text));
}

void MemoryForm::SetFocus(Field field)
{
    trace.append(focus(field));
}

void MemoryForm::ShowMessage(const QString &prompt)
{
    trace.append(message(prompt));
    prompts.append(prompt);
}

QString MemoryForm::write(Field field, const QString &text)
{
    return QStringLiteral("write %1 \"%2\"").arg(fieldName(field), text);
}

QString MemoryForm::focus(Field field)
{
    return QStringLiteral("focus %1").arg(fieldName(field));
}

QString MemoryForm::message(const QString &prompt)
{
    return QStringLiteral("message \"%1\"").arg(prompt);
}
