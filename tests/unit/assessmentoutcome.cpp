// SPDX-FileCopyrightText: 2026 Squadra Velmora
// SPDX-License-Identifier: GPL-3.0-or-later

#include "assessmentoutcome.h"

#include "expectedmessages.h"
#include "numberreference.h"
#include "platform/evaluationfailure.h"
#include "platform/numbers.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace AssessmentOutcome {

namespace {

QStringList advice(const QStringList &messages)
{
    QStringList shown;
    for (const QString &message : messages) {
        if (message != ExpectedMessages::missingInput &&
            message != ExpectedMessages::implausibleHeight)
            shown.append(message);
    }
    return shown;
}

bool focusIs(const Run &run, Focus expected)
{
    const bool alike =
        run.focusStartedInWeight && run.focus != Focus::Elsewhere && expected != Focus::Elsewhere;
    return alike || run.focus == expected;
}

QString completedProblem(const Run &run)
{
    const QStringList shown = advice(run.messages);
    if (shown.size() != 1 || run.messages.last() != shown.first())
        return u"%1 advice messages, not one at the end"_s.arg(shown.size());
    if (!run.after.weight.isEmpty() || !focusIs(run, Focus::Weight))
        return u"Peso is not empty and focused"_s;
    for (const Field field : {Field::broca, Field::lorenz, Field::imc}) {
        if (!isWholeNumber(run.after.text(field)))
            return u"%1 holds %2"_s.arg(fieldName(field), quoted(run.after.text(field)));
    }
    return {};
}

QString stoppedProblem(const Run &run, Field failing, bool inputMissing)
{
    if (!advice(run.messages).isEmpty())
        return u"a stopped run showed advice"_s;
    if (run.after.weight.isEmpty())
        return u"a stopped run emptied Peso"_s;
    // Only the input steps move the focus in a stopped run.
    if (!focusIs(run, inputMissing ? Focus::Weight : Focus::Unmoved))
        return u"the focus moved in a stopped run"_s;
    if (run.after.index != run.before.index)
        return u"imc changed in a stopped run"_s;
    if (failing == Field::altezza) {
        if (run.after.height != run.before.height || run.after.broca != run.before.broca ||
            run.after.lorenz != run.before.lorenz)
            return u"a bad height changed the height or a result"_s;
        return {};
    }
    if (run.after.weight != run.before.weight)
        return u"a bad weight was changed"_s;
    if (!isWholeNumber(run.after.broca) || !isWholeNumber(run.after.lorenz))
        return u"Broca and Lorenz are not written before a bad weight stops the run"_s;
    return {};
}

} // namespace

QString Fields::text(Field field) const
{
    switch (field) {
    case Field::Peso:
        return weight;
    case Field::altezza:
        return height;
    case Field::broca:
        return broca;
    case Field::lorenz:
        return lorenz;
    case Field::imc:
        return index;
    case Field::scelta:
        return sex;
    }
    Q_UNREACHABLE();
}

QString problem(const Run &run)
{
    const bool inputMissing = run.before.weight.isEmpty() || run.before.height.isEmpty();
    if ((run.messages.value(0) == ExpectedMessages::missingInput) != inputMissing)
        return u"the missing-input message was not first exactly when a field was empty"_s;
    if (run.after.sex != run.before.sex)
        return u"the run changed the chosen sex"_s;

    const std::optional<Field> failing = failingField(run.before.weight, run.before.height);
    if (!run.stopped) {
        if (failing)
            return u"completed, but %1 is not a number"_s.arg(fieldName(*failing));
        return completedProblem(run);
    }
    if (!failing)
        return u"stopped on numbers"_s;
    if (run.stoppedOn != failing)
        return u"stopped on %1, expected %2"_s.arg(
            run.stoppedOn ? fieldName(*run.stoppedOn) : u"no field"_s, fieldName(*failing));
    if (run.stoppedText != run.before.text(*failing))
        return u"the failure names %1"_s.arg(quoted(run.stoppedText));
    return stoppedProblem(run, *failing, inputMissing);
}

std::optional<Field> failingField(const QString &weight, const QString &height)
{
    if (!NumberReference::isNumber(height.isEmpty() ? u"170"_s : height))
        return Field::altezza;
    if (!NumberReference::isNumber(weight.isEmpty() ? u"60"_s : weight))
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

QString quoted(const QString &text)
{
    return u"\"%1\""_s.arg(text);
}

} // namespace AssessmentOutcome
