// SPDX-FileCopyrightText: 2026 Squadra Velmora
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class Form;

// Shows the advice of every weight-class band, of the sex chosen in the form,
// that holds the body-mass index; the bands of a sex do not overlap, so
// exactly one message appears.
void ShowWeightClassAdvice(Form &form);
