#include "assessmentoutcome.h"

#include "numberreference.h"
#include "platform/evaluationfailure.h"
#include "platform/numbers.h"

#include <cmath>

namespace AssessmentOutcome {

QString missingInputMessage()
{
    return QStringLiteral("Introduci il tuo peso, adesso lo considero pari a 60 Kg");
}

QString implausibleHeightMessage()
{
    return QStringLiteral("Ho capito! Vuoi scherzare, mi sembra, se il monitor non mi inganna "
                          "che sei alto 170 cm");
}

std::optional<Field> failingField(const QString &weight, const QString &height)
{
    if (!NumberReference::isNumber(height.isEmpty() ? QStringLiteral("170") : height))
        return Field::altezza;
    if (!NumberReference::isNumber(weight.isEmpty() ? QStringLiteral("60") : weight))
        return Field::Peso;
    return std::nullopt;
}

bool isWholeNumber(const QString &text)
{
    try {
        const double value = ParseNumber(text);
        return std::isfinite(value) && value == std::floor(value);
    } catch (const EvaluationFailure &) {
        return false;
    }
}

} // namespace AssessmentOutcome
