// SPDX-FileCopyrightText: 2026 Squadra Velmora
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

// The texts the person reads, as the tests expect them, written out apart from
// the program's code: one place for every test.
namespace ExpectedMessages {

using namespace Qt::StringLiterals;

// The caption of every message box.
inline const QString boxTitle = u"Il tuo velmora"_s;

// About the input, shown before any result.
inline const QString missingInput = u"Introduci il tuo peso, adesso lo considero pari a 60 Kg"_s;
inline const QString implausibleHeight =
    u"Ho capito! Vuoi scherzare, mi sembra, se il monitor non mi inganna che sei alto 170 cm"_s;

// The advice, one for each weight class; some differ by sex.
inline const QString maleUnderweight =
    u"Sei sottopeso, dovresti aumentare l'introduzione di alimenti"_s;
inline const QString femaleUnderweight =
    u"Sei sottopeso, potresti aumentare l'introduzione di alimenti"_s;
inline const QString normal = u"Il tuo peso rientra nella norma"_s;
inline const QString overweight =
    u"Sei sovrappeso, dovresti diminuire leggermente l'introduzione di alimenti"_s;
inline const QString maleObesity1 = u"Sei obeso (obesità I) , dovresti diminuire l'introduzione di "
                                    u"alimenti ed aumentare l'attività fisica"_s;
inline const QString femaleObesity1 =
    u"Sei obeso (obesità I) , dovresti diminuire nettamente "
    u"l'introduzione di alimenti ed aumentare l'attività fisica"_s;
inline const QString obesity2 = u"Sei obeso (obesità II) , dovresti diminuire nettamente "
                                u"l'introduzione di alimenti ed aumentare notevolmente l'attività "
                                u"fisica"_s;

} // namespace ExpectedMessages
