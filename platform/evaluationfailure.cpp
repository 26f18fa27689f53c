// SPDX-FileCopyrightText: 2026 Squadra Velmora
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/evaluationfailure.h"

#include <utility>

EvaluationFailure::EvaluationFailure(Cause cause, QString text)
    : m_cause(cause)
    , m_text(std::move(text))
{}

EvaluationFailure EvaluationFailure::atStep(Cause cause, Step step)
{
    EvaluationFailure failure(cause, QString());
    failure.setStep(step);
    return failure;
}

const char *EvaluationFailure::what() const noexcept
{
    switch (m_cause) {
    case Cause::NotANumber:
        return "not a number";
    case Cause::OutOfRange:
        return "value out of range";
    case Cause::DivisionByZero:
        return "division by zero";
    case Cause::InvalidResult:
        return "invalid result";
    }
    return "evaluation failure";
}
