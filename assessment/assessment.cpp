// SPDX-FileCopyrightText: 2026 Squadra Velmora
// SPDX-License-Identifier: GPL-3.0-or-later

#include "assessment/assessment.h"

#include "assessment/advice.h"
#include "platform/evaluationfailure.h"
#include "platform/form.h"
#include "platform/numbers.h"

#include <cmath>
#include <cstdint>

namespace {

using Step = EvaluationFailure::Step;

// Functions, not QString globals: nothing is built before main(), and a
// literal's QString points at its text, with no copy.
QString missingInputMessage()
{
    return QStringLiteral("Introduci il tuo peso, adesso lo considero pari a 60 Kg");
}

QString implausibleHeightMessage()
{
    return QStringLiteral(
        "Ho capito! Vuoi scherzare, mi sembra, se il monitor non mi inganna che sei "
        "alto 170 cm");
}

constexpr double heightBound = 70;
constexpr int replacementHeight = 170;

// Every arithmetic result is checked before it is used.
double checked(double result, Step step)
{
    if (std::isnan(result))
        throw EvaluationFailure::atStep(EvaluationFailure::Cause::InvalidResult, step);
    if (std::isinf(result))
        throw EvaluationFailure::atStep(EvaluationFailure::Cause::OutOfRange, step);
    return result;
}

double divided(double dividend, double divisor, Step step)
{
    if (divisor == 0)
        throw EvaluationFailure::atStep(EvaluationFailure::Cause::DivisionByZero, step);
    return checked(dividend / divisor, step);
}

void completeMissingInput(Form &form)
{
    const bool weightMissing = form.Text(Field::Peso).isEmpty();
    const bool heightMissing = form.Text(Field::altezza).isEmpty();
    if (weightMissing || heightMissing) {
        form.ShowMessage(missingInputMessage());
        form.SetFocus(Field::Peso);
    }
    if (form.Text(Field::Peso).isEmpty())
        form.SetText(Field::Peso, QStringLiteral("60"));
    if (form.Text(Field::altezza).isEmpty())
        form.SetText(Field::altezza, QStringLiteral("170"));
}

void rejectImplausibleHeight(Form &form)
{
    if (ReadNumber(form, Field::altezza) <= heightBound) {
        form.ShowMessage(implausibleHeightMessage());
        form.SetText(Field::altezza, FormatInteger(replacementHeight));
    }
}

void writeBroca(Form &form)
{
    constexpr Step step = Step::Broca;
    form.SetText(Field::broca, FormatNumber(checked(ReadNumber(form, Field::altezza) - 100, step)));
}

std::int16_t lorenzCorrection(const Form &form)
{
    constexpr Step step = Step::LorenzCorrection;
    const double quarter = divided(checked(ReadNumber(form, Field::altezza) - 150, step), 4, step);
    try {
        return RoundHalfEven16(quarter);
    } catch (EvaluationFailure &failure) {
        failure.setStep(step);
        throw;
    }
}

void writeLorenz(Form &form, std::int16_t correction)
{
    constexpr Step step = Step::Lorenz;
    form.SetText(Field::lorenz,
                 FormatNumber(checked(ReadNumber(form, Field::broca) - correction, step)));
}

double squaredHeight(const Form &form)
{
    constexpr Step step = Step::SquaredHeight;
    const double h1 = ReadNumber(form, Field::altezza);
    const double h2 = ReadNumber(form, Field::altezza);
    return divided(checked(h1 * h2, step), 10000, step);
}

void writeBodyMassIndex(Form &form, double squaredHeight)
{
    constexpr Step step = Step::BodyMassIndex;
    const double index = divided(ReadNumber(form, Field::Peso), squaredHeight, step);
    form.SetText(Field::imc, FormatNumber(FloorToWhole(index)));
}

} // namespace

void Command1_Click(Form &form)
{
    completeMissingInput(form);
    rejectImplausibleHeight(form);
    writeBroca(form);
    const std::int16_t correction = lorenzCorrection(form);
    writeLorenz(form, correction);
    writeBodyMassIndex(form, squaredHeight(form));
    ShowWeightClassAdvice(form);
    form.SetFocus(Field::Peso);
    form.SetText(Field::Peso, QString());
}
