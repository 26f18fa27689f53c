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
