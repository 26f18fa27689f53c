// SPDX-FileCopyrightText: 2026 Squadra Velmora
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/field.h"

#include <QString>
#include <QStringList>

#include <optional>

// What a run of the assessment must come to, whatever the values: the rules
// that the tests driving it with many inputs, on the in-memory form and on the
// real window, hold each run they see against.
namespace AssessmentOutcome {

// The texts of the fields the assessment reads and writes.
struct Fields
{
    QString weight;
    QString height;
    QString broca;
    QString lorenz;
    QString index;
    QString sex;

    QString text(Field field) const;
};

// Where a run left the keyboard focus.
enum class Focus { Unmoved, Weight, Elsewhere };

// What a test saw of one run.
struct Run
{
    Fields before;
    Fields after;
    // The prompts of the messages the run showed, in order; the report of a
    // failure that stopped it is not among them.
    QStringList messages;
    bool stopped = false;
    // For a run that stopped: the field and the text its failure names.
    std::optional<Field> stoppedOn;
    QString stoppedText;
    Focus focus = Focus::Unmoved;
    // Whether the focus was in Peso as the run began (Enter there presses the
    // button): then moving it to Peso and leaving it alone look the same.
    bool focusStartedInWeight = false;
};

// What the run broke of the rules, or nothing:
// - the missing-input message comes first exactly when a field was empty;
//   empty fields take their defaults, the height is read first (the height
//   check), the weight last (the index), and a text that is not a number
//   stops the run at the step that read it;
// - the chosen sex never changes;
// - a run that completes shows exactly one advice, last, leaves Peso empty
//   and focused, and every result a whole number;
// - a run that stops shows no advice, leaves Peso holding a text, moves the
//   focus to Peso only when input was missing, and leaves the index as it
//   was; a bad height stops it before any result is written, a bad weight
//   after Broca and Lorenz are written.
QString problem(const Run &run);

// The field whose text stops a run on these inputs, by the number grammar;
// nothing when the run completes.
std::optional<Field> failingField(const QString &weight, const QString &height);

// Whether the text reads as a whole number, as every result must.
bool isWholeNumber(const QString &text);

// The text in double quotes, so that blanks show plainly in a report.
QString quoted(const QString &text);

} // namespace AssessmentOutcome
