// SPDX-FileCopyrightText: 2026 Squadra Velmora
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/form.h"

#include <QImage>
#include <QMessageBox>
#include <QSet>
#include <QWidget>

#include <memory>

class QLineEdit;
namespace Ui {
class Form1;
}

// The program's only window: the fields, the sex selector and the assessment
// button over a decorative background. It gives the assessment its fields and
// messages, and tells the person when an assessment stops on bad input.
class Form1 : public QWidget, public Form
{
    Q_OBJECT

public:
    explicit Form1(QWidget *parent = nullptr);
    ~Form1() override;

    QString Text(Field field) const override;
    void SetText(Field field, const QString &text) override;
    void SetFocus(Field field) override;
    void ShowMessage(const QString &prompt) override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private slots:
    void Combo1_Click();
    void Command1_Click();

private:
    void completeLayout();
    QLineEdit *lineEdit(Field field) const;
    QString resultsSpoken() const;
    void showModal(QMessageBox::Icon icon, const QString &text,
                   const QString &description = QString());

    std::unique_ptr<Ui::Form1> ui;
    QImage m_background;
    // The fields the running assessment has written so far.
    QSet<Field> m_written;
};
