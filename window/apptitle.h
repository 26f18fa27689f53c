#pragma once

#include <QString>

// The caption of every message box.
inline QString applicationTitle()
{
    return QStringLiteral("Il tuo velmora");
}
