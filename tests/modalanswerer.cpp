#include "modalanswerer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>

#include <utility>

ModalAnswerer::ModalAnswerer(Inspector inspect)
    : m_inspect(std::move(inspect))
{
    connect(&m_timer, &QTimer::timeout, this, &ModalAnswerer::answer);
    m_timer.start(5);
}

QStringList ModalAnswerer::texts() const
{
    QStringList result;
    for (const Box &box : boxes)
        result.append(box.text);
    return result;
}

void ModalAnswerer::answer()
{
    auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
    if (!box || !box->isVisible())
        return;
    Box seen{box->windowTitle(), box->text(), {}, box->icon() == QMessageBox::Warning};
    for (QAbstractButton *button : box->buttons())
        seen.buttons.append(button->text());
    boxes.append(seen);
    if (m_inspect)
        m_inspect(box);
    QAbstractButton *ok = box->button(QMessageBox::Ok);
    QTest::mouseClick(ok ? ok : box->buttons().constFirst(), Qt::LeftButton);
}
