// SPDX-FileCopyrightText: 2026 Squadra Velmora
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/form1.h"
#include "ui_form1.h"

#include "assessment/assessment.h"
#include "platform/evaluationfailure.h"
#include "window/boxcaption.h"
#include "window/failuremessage.h"
#include "window/mends/answerablebox.h"
#include "window/mends/applicationfontwhilebuilding.h"
#include "window/mends/fieldaccessibility.h"
#include "window/mends/keyboardafterbox.h"
#include "window/mends/minimumsize.h"
#include "window/pictures.h"

#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>

Form1::Form1(QWidget *parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::Form1>())
{
    // The layout names Liberation Sans for the Windows fonts of the design (MS
    // Sans Serif, Arial): it has Arial's metrics and keeps every caption inside
    // its box.
    {
        // The form's own font, as the layout gives it.
        const ApplicationFontWhileBuilding fieldsFirstLaidOut(
            this, QFont(QStringLiteral("Liberation Sans Narrow"), 8));
        ui->setupUi(this);
    }
    completeLayout();
    connect(ui->Combo1, &ListChoiceComboBox::chosen, this, &Form1::Combo1_Click);
    connect(ui->Command1, &QPushButton::clicked, this, &Form1::Command1_Click);
    // Enter in an input field presses the button, as a form does. The
    // selector's open list takes the key first and picks its item.
    for (QLineEdit *input : {ui->Peso, ui->altezza, ui->Combo1->lineEdit()})
        connect(input, &QLineEdit::returnPressed, ui->Command1, &QPushButton::click);
    ui->Combo1->setFocus();
}

// What the stored layout cannot hold.
void Form1::completeLayout()
{
    setWindowIcon(programIcon());
    ui->Command1->setIcon(pencilIcon());
    // Designer stores whole point sizes only.
    for (QWidget *widget : std::initializer_list<QWidget *>{
             ui->Label1_0, ui->Label1_1, ui->Label1_2, ui->Label1_3, ui->Label4, ui->Command1}) {
        QFont font = widget->font();
        font.setPointSizeF(13.5);
        widget->setFont(font);
    }
    // Nothing is chosen at start: the edit area shows its prompt. (uic would
    // clear an edit text set in the layout when it selects no item.)
    ui->Combo1->setEditText(QStringLiteral("sesso"));
    // On Linux Qt reads a combo box's edit text as its name, so the edit area
    // carries the name too.
    ui->Combo1->lineEdit()->setAccessibleName(ui->Combo1->accessibleName());
    for (QLineEdit *field : {ui->Peso, ui->altezza, ui->broca, ui->lorenz, ui->imc})
        settleStartingCaret(field);
}

Form1::~Form1() = default;

QString Form1::Text(Field field) const
{
    return lineEdit(field)->text();
}

void Form1::SetText(Field field, const QString &text)
{
    lineEdit(field)->setText(text);
    m_written.insert(field);
}

void Form1::SetFocus(Field field)
{
    lineEdit(field)->setFocus(Qt::OtherFocusReason);
}

void Form1::ShowMessage(const QString &prompt)
{
    // The results go with the advice, once all three stand; no box before
    // them, nor one after a failure, carries them.
    const bool resultsWritten = m_written.contains(Field::broca) &&
                                m_written.contains(Field::lorenz) && m_written.contains(Field::imc);
    showModal(QMessageBox::Information, prompt, resultsWritten ? resultsSpoken() : QString());
}

// What a screen reader adds to the advice: the results, which a person who
// cannot see the window would otherwise have to look for field by field.
QString Form1::resultsSpoken() const
{
    const auto result = [](const QLineEdit *field, const QString &unit) {
        return QStringLiteral("%1: %2%3.").arg(field->accessibleName(), field->text(), unit);
    };
    const QString kilograms = QStringLiteral(" kg");
    return QStringList{result(ui->broca, kilograms), result(ui->lorenz, kilograms),
                       result(ui->imc, QString())}
        .join(u' ');
}

void Form1::showModal(QMessageBox::Icon icon, const QString &text, const QString &description)
{
    AnswerableBox box(icon, boxCaption(), text, this);
    // A warning quotes what the person typed, which is shown as typed: left
    // to guess, the box would take "<b>" for markup.
    box.setTextFormat(Qt::PlainText);
    box.setAccessibleDescription(description);
    box.exec();
    takeKeyboardBackAfterBox(this);
}

void Form1::paintEvent(QPaintEvent *)
{
    // Chosen at the first paint, when the screen is known, and again if the
    // window moves to a screen of another pixel ratio. The twice-as-fine
    // picture also serves fractional ratios: scaling down stays sharp.
    const qreal ratio = devicePixelRatio() > 1 ? 2 : 1;
    if (m_background.isNull() || m_background.devicePixelRatio() != ratio)
        m_background = backgroundPicture(ratio);
    QPainter(this).drawImage(0, 0, m_background);
}

void Form1::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    restoreMinimumSize(this);
}

void Form1::Combo1_Click()
{
    const QString sex = ui->Combo1->currentText();
    if (sex == u"Maschio" || sex == u"Femmina")
        SetText(Field::scelta, sex);
}

void Form1::Command1_Click()
{
    m_written.clear();
    try {
        ::Command1_Click(*this);
    } catch (const EvaluationFailure &failure) {
        showModal(QMessageBox::Warning, failureMessage(failure));
    }
}

QLineEdit *Form1::lineEdit(Field field) const
{
    switch (field) {
    case Field::Peso:
        return ui->Peso;
    case Field::altezza:
        return ui->altezza;
    case Field::broca:
        return ui->broca;
    case Field::lorenz:
        return ui->lorenz;
    case Field::imc:
        return ui->imc;
    case Field::scelta:
        return ui->scelta;
    }
    Q_UNREACHABLE();
}
