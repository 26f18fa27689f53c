// SPDX-FileCopyrightText: 2026 Squadra Velmora
// SPDX-License-Identifier: GPL-3.0-or-later

#include "modalanswerer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QRandomGenerator>
#include <QScopedValueRollback>
#include <QTest>

#include <utility>

using namespace Qt::StringLiterals;

ModalAnswerer::ModalAnswerer(Inspector inspect)
    : m_inspect(std::move(inspect))
{
    connect(&m_timer, &QTimer::timeout, this, &ModalAnswerer::answerOpenBox);
    m_timer.start(0);
}

ModalAnswerer::ModalAnswerer(QRandomGenerator &random)
    : ModalAnswerer()
{
    m_random = &random;
}

QStringList ModalAnswerer::texts() const
{
    QStringList result;
    for (const Box &box : boxes)
        result.append(box.text);
    return result;
}

QList<ModalAnswerer::Box> ModalAnswerer::takeBoxes()
{
    return std::exchange(boxes, {});
}

void ModalAnswerer::answerOpenBox()
{
    QWidget *modal = QApplication::activeModalWidget();
    if (!modal || m_answering)
        return;
    auto *box = qobject_cast<QMessageBox *>(modal);
    if (!box) {
        report(u"an unexpected modal %1"_s.arg(modal->metaObject()->className()));
        modal->close();
        return;
    }
    const QScopedValueRollback answering(m_answering, true);
    if (m_waitsForKeyboard && !QTest::qWaitFor([box] { return box->isActiveWindow(); }))
        report(u"the box \"%1\" did not become active"_s.arg(box->text()));
    Box seen{box->windowTitle(), box->text(), {}, box->icon() == QMessageBox::Warning};
    for (QAbstractButton *button : box->buttons())
        seen.buttons.append(button->text());
    boxes.append(seen);
    if (m_inspect)
        m_inspect(box);
    answer(box);
    if (box->isVisible()) {
        report(u"the box \"%1\" ignored its answer"_s.arg(box->text()));
        box->done(QMessageBox::Ok);
    }
}

void ModalAnswerer::answer(QMessageBox *box)
{
    QWindow *window = box->windowHandle();
    switch (m_random ? m_random->bounded(4) : 3) {
    case 0:
        QTest::keyClick(window, Qt::Key_Return);
        break;
    case 1:
        QTest::keyClick(window, Qt::Key_Escape);
        break;
    case 2:
        QTest::keyClick(window, Qt::Key_Space);
        break;
    default:
        if (QAbstractButton *ok = box->button(QMessageBox::Ok))
            QTest::mouseClick(window, Qt::LeftButton, {}, ok->mapTo(box, ok->rect().center()));
        else
            report(u"the box \"%1\" has no OK button"_s.arg(box->text()));
    }
}

void ModalAnswerer::report(const QString &problem)
{
    if (m_problem.isEmpty())
        m_problem = problem;
}
