// SPDX-FileCopyrightText: 2026 Squadra Velmora
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/failuremessage.h"

#include "platform/evaluationfailure.h"

namespace {

QString fieldNoun(Field field)
{
    switch (field) {
    case Field::Peso:
        return QStringLiteral("Il peso");
    case Field::altezza:
        return QStringLiteral("L'altezza");
    case Field::broca:
        return QStringLiteral("Il peso ideale di Broca");
    case Field::lorenz:
        return QStringLiteral("Il peso ideale di Lorenz");
    case Field::imc:
        return QStringLiteral("L'indice di massa corporea");
    case Field::scelta:
        // Compared as text, never read as a number.
        break;
    }
    Q_UNREACHABLE();
}

QString stepNoun(EvaluationFailure::Step step)
{
    switch (step) {
    case EvaluationFailure::Step::Broca:
        return QStringLiteral("il peso ideale di Broca");
    case EvaluationFailure::Step::LorenzCorrection:
        return QStringLiteral("la correzione di Lorenz");
    case EvaluationFailure::Step::Lorenz:
        return QStringLiteral("il peso ideale di Lorenz");
    case EvaluationFailure::Step::SquaredHeight:
        return QStringLiteral("il quadrato dell'altezza");
    case EvaluationFailure::Step::BodyMassIndex:
        return QStringLiteral("l'indice di massa corporea");
    }
    Q_UNREACHABLE();
}

QString unreadableText(const EvaluationFailure &failure)
{
    const QString subject =
        failure.field() ? fieldNoun(*failure.field()) : QStringLiteral("Il testo");
    if (failure.cause() == EvaluationFailure::Cause::OutOfRange)
        return QStringLiteral("%1 \"%2\" è un numero troppo grande.").arg(subject, failure.text());
    return QStringLiteral("%1 \"%2\" non è un numero.").arg(subject, failure.text());
}

QString failedStep(const EvaluationFailure &failure, EvaluationFailure::Step step)
{
    const QString reason = [&] {
        switch (failure.cause()) {
        case EvaluationFailure::Cause::DivisionByZero:
            return QStringLiteral("divisione per zero");
        case EvaluationFailure::Cause::OutOfRange:
            return QStringLiteral("il risultato è troppo grande");
        case EvaluationFailure::Cause::NotANumber:
        case EvaluationFailure::Cause::InvalidResult:
            break;
        }
        return QStringLiteral("il risultato non è valido");
    }();
    return QStringLiteral("Non riesco a calcolare %1: %2.").arg(stepNoun(step), reason);
}

} // namespace

QString failureMessage(const EvaluationFailure &failure)
{
    const auto step = failure.step();
    return step ? failedStep(failure, *step) : unreadableText(failure);
}
