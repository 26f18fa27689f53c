#pragma once

#include <QString>

class EvaluationFailure;

// What the person reads when an assessment stops: the field and the text that
// is not a number, or the calculation that had no valid result.
QString failureMessage(const EvaluationFailure &failure);
