// SPDX-FileCopyrightText: 2026 Squadra Velmora
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/listchoicecombobox.h"

#include <QKeyEvent>
#include <QScopedValueRollback>

ListChoiceComboBox::ListChoiceComboBox(QWidget *parent)
    : QComboBox(parent)
{
    connect(this, &QComboBox::activated, this, [this](int index) {
        if (!m_editing)
            emit chosen(index);
    });
}

void ListChoiceComboBox::keyPressEvent(QKeyEvent *event)
{
    const bool confirmsEditText = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    QScopedValueRollback editing(m_editing, m_editing || confirmsEditText);
    QComboBox::keyPressEvent(event);
}

void ListChoiceComboBox::focusOutEvent(QFocusEvent *event)
{
    QScopedValueRollback editing(m_editing, true);
    QComboBox::focusOutEvent(event);
}

void ListChoiceComboBox::wheelEvent(QWheelEvent *event)
{
    event->ignore();
}
