#pragma once

#include "platform/field.h"

#include <QString>

#include <optional>

// What a run of the assessment must come to, whatever the values, for the
// tests that drive it with many inputs.
namespace AssessmentOutcome {

// The messages about the input, shown before any result; every other message
// of a run is advice.
QString missingInputMessage();
QString implausibleHeightMessage();

// The field whose text stops the run, by the number grammar; nothing when the
// run completes. Empty fields take their defaults first; the height is read
// first (the height check), the weight last (the index).
std::optional<Field> failingField(const QString &weight, const QString &height);

// Whether the text reads as a whole number, as every result must.
bool isWholeNumber(const QString &text);

} // namespace AssessmentOutcome
