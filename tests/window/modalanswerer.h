// SPDX-FileCopyrightText: 2026 Squadra Velmora
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QStringList>
#include <QTimer>

#include <functional>

class QMessageBox;
class QRandomGenerator;

// Answers every modal message box as it appears, the way a person would: once
// the box has come up and taken the keyboard, by pressing its OK button, or,
// given a random generator, by one of Enter, Escape, Space or a click on OK.
// It records what each box said, and an inspector, if given, sees each box
// before it is answered. A box runs its own event loop, in which the
// answerer's timer fires.
class ModalAnswerer : public QObject
{
    Q_OBJECT

public:
    using Inspector = std::function<void(QMessageBox *)>;
    explicit ModalAnswerer(Inspector inspect = {});
    explicit ModalAnswerer(QRandomGenerator &random);

    struct Box
    {
        QString title;
        QString text;
        QStringList buttons;
        bool warning = false;
    };
    QList<Box> boxes;

    QStringList texts() const;
    // The boxes answered since the last call, in order.
    QList<Box> takeBoxes();
    // The first thing that went wrong answering, if anything: a modal window
    // that is no message box (it is closed), a box that never took the
    // keyboard, or one that ignored its answer.
    QString problem() const { return m_problem; }
    // On a desktop that gives no window the keyboard (a headless one), a box
    // is answered without waiting for it to take it.
    void answerWithoutKeyboard() { m_waitsForKeyboard = false; }

private:
    void answerOpenBox();
    void answer(QMessageBox *box);
    void report(const QString &problem);

    Inspector m_inspect;
    QRandomGenerator *m_random = nullptr;
    QTimer m_timer;
    QString m_problem;
    bool m_answering = false;
    bool m_waitsForKeyboard = true;
};
