// SPDX-FileCopyrightText: 2026 Squadra Velmora
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/form.h"

#include "platform/evaluationfailure.h"
#include "platform/numbers.h"

double ReadNumber(const Form &form, Field field)
{
    try {
        return ParseNumber(form.Text(field));
    } catch (EvaluationFailure &failure) {
        failure.setField(field);
        throw;
    }
}
