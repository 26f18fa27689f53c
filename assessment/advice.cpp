// SPDX-FileCopyrightText: 2026 Squadra Velmora
// SPDX-License-Identifier: GPL-3.0-or-later

#include "assessment/advice.h"

#include "platform/form.h"

#include <array>
#include <optional>

namespace {

enum class Sex { Male, Female };

// A lower bound is inclusive, an upper bound exclusive; a missing bound is open.
struct AdviceBand
{
    Sex sex;
    std::optional<double> lower;
    std::optional<double> upper;
    const char16_t *message;
};

constexpr std::array adviceBands{
    AdviceBand{Sex::Male, {}, 20, u"Sei sottopeso, dovresti aumentare l'introduzione di alimenti"},
    AdviceBand{Sex::Male, 20, 25, u"Il tuo peso rientra nella norma"},
    AdviceBand{Sex::Male, 25, 30,
               u"Sei sovrappeso, dovresti diminuire leggermente l'introduzione di alimenti"},
    AdviceBand{Sex::Male, 30, 40,
               u"Sei obeso (obesità I) , dovresti diminuire l'introduzione di alimenti ed "
               u"aumentare l'attività fisica"},
    AdviceBand{Sex::Male,
               40,
               {},
               u"Sei obeso (obesità II) , dovresti diminuire nettamente l'introduzione di "
               u"alimenti ed aumentare notevolmente l'attività fisica"},
    AdviceBand{
        Sex::Female, {}, 19, u"Sei sottopeso, potresti aumentare l'introduzione di alimenti"},
    AdviceBand{Sex::Female, 19, 24, u"Il tuo peso rientra nella norma"},
    AdviceBand{Sex::Female, 24, 29,
               u"Sei sovrappeso, dovresti diminuire leggermente l'introduzione di alimenti"},
    AdviceBand{Sex::Female, 29, 40,
               u"Sei obeso (obesità I) , dovresti diminuire nettamente l'introduzione di "
               u"alimenti ed aumentare l'attività fisica"},
    AdviceBand{Sex::Female,
               40,
               {},
               u"Sei obeso (obesità II) , dovresti diminuire nettamente l'introduzione di "
               u"alimenti ed aumentare notevolmente l'attività fisica"},
};

Sex chosenSex(const Form &form)
{
    // Only an exact "Femmina" selects the female bands; a person who chose
    // nothing gets the male ones.
    return form.Text(Field::scelta) == u"Femmina" ? Sex::Female : Sex::Male;
}

// The form is the only state: every bound reads the index afresh, and both
// bounds are always tested.
bool holds(const AdviceBand &band, const Form &form)
{
    const bool aboveLower = !band.lower || ReadNumber(form, Field::imc) >= *band.lower;
    const bool belowUpper = !band.upper || ReadNumber(form, Field::imc) < *band.upper;
    return aboveLower && belowUpper;
}

} // namespace

void ShowWeightClassAdvice(Form &form)
{
    const Sex sex = chosenSex(form);
    for (const AdviceBand &band : adviceBands) {
        if (band.sex == sex && holds(band, form))
            form.ShowMessage(QString::fromUtf16(band.message));
    }
}
