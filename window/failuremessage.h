// SPDX-FileCopyrightText: 2026 Squadra Velmora
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

class EvaluationFailure;

// What the person reads when an assessment stops: the field and the text that
// is not a number, or the calculation that had no valid result.
QString failureMessage(const EvaluationFailure &failure);
