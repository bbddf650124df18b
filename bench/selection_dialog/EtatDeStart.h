#pragma once

// The module's state as Start leaves it for the selection dialog: no SRT, no
// act to show, prices on 1 June 2025 in `grille`, and the practitioner's
// specialty (none by default) with its label and type as the engine gave them.

#include "ModuleCCAM.h"

#include <QString>

#include <cstdint>

namespace BancSelection {

inline void etatDeStart(const QString &grille, int32_t specialite = 0, const QString &libelle = QString(),
                        int32_t type = 0)
{
    using namespace ModuleCCAM;
    gUseSrt = 0;
    gSpecialite = specialite;
    gLibelleSpecialite = libelle;
    gTypeSpecialite = type;
    gDateReference = QStringLiteral("20250601");
    gGrilleTarifaire = grille;
    gPrixDisponibles = true;
    gCodeActe = QString(13, QLatin1Char(' '));
}

} // namespace BancSelection
