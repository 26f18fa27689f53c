// SPDX-FileCopyrightText: 2026 Squadra Velmora
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/field.h"

#include <QString>

#include <exception>
#include <optional>

// The one failure of the program: a text that is not a number, or an
// arithmetic step without a valid result. It stops the running handler; the
// window tells the person what failed. Thrown by value, so it must stay
// copyable; final, so no copy of it can slice a derived failure. clazy warns of
// every polymorphic copyable class, final or not.
class EvaluationFailure final : public std::exception // clazy:exclude=copyable-polymorphic
{
public:
    enum class Cause { NotANumber, OutOfRange, DivisionByZero, InvalidResult };
    // The assessment's arithmetic steps; the window words them.
    enum class Step { Broca, LorenzCorrection, Lorenz, SquaredHeight, BodyMassIndex };

    EvaluationFailure(Cause cause, QString text);
    static EvaluationFailure atStep(Cause cause, Step step);

    Cause cause() const { return m_cause; }
    // The text that did not convert, or the value that did not fit.
    QString text() const { return m_text; }
    // The field the text was read from, once known.
    std::optional<Field> field() const { return m_field; }
    void setField(Field field) { m_field = field; }
    // The arithmetic step that failed, if one did.
    std::optional<Step> step() const { return m_step; }
    void setStep(Step step) { m_step = step; }

    const char *what() const noexcept override;

private:
    Cause m_cause;
    QString m_text;
    std::optional<Field> m_field;
    std::optional<Step> m_step;
};
