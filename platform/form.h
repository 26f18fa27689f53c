// SPDX-FileCopyrightText: 2026 Squadra Velmora
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/field.h"

#include <QString>
#include <QtGlobal>

// The few operations the assessment needs from the window. The logic talks to
// the window only through these, so it can run against an in-memory form.
class Form
{
public:
    virtual QString Text(Field field) const = 0;
    virtual void SetText(Field field, const QString &text) = 0;
    virtual void SetFocus(Field field) = 0;
    // Modal: returns only once the person has dismissed the message.
    virtual void ShowMessage(const QString &prompt) = 0;

protected:
    Form() = default;
    ~Form() = default;

private:
    // Implementations are used through this interface alone; copying one
    // through it would slice it.
    Q_DISABLE_COPY_MOVE(Form)
};

// Reads a field and converts its text; a failure names the field it came from.
double ReadNumber(const Form &form, Field field);
