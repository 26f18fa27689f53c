// SPDX-FileCopyrightText: 2026 Squadra Velmora
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class Form;

// The assessment button's handler: completes missing input, rejects an
// implausible height, writes the Broca, Lorenz and body-mass-index results,
// shows the advice and readies the form for the next person. Stops at the
// first step that raises EvaluationFailure.
void Command1_Click(Form &form);
