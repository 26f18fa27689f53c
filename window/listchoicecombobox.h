// SPDX-FileCopyrightText: 2026 Squadra Velmora
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QComboBox>

// An editable combo box that tells a choice from its list apart from typing.
// QComboBox emits activated() also when Enter is pressed, or the focus leaves,
// while the edit text matches an item; chosen() is emitted only for a choice
// made in the list, by mouse or keyboard. Scrolling the mouse wheel over the
// closed box chooses nothing either: it is too easy to do by accident.
class ListChoiceComboBox : public QComboBox
{
    Q_OBJECT

public:
    explicit ListChoiceComboBox(QWidget *parent = nullptr);

signals:
    void chosen(int index);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    bool m_editing = false;
};
