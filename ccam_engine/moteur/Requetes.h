// SQL text of each statement of the engine. Every value from outside is a
// bound parameter.
#pragma once
#include "Base.h"

namespace ccam {

const char *texteRequete(Req id);

// Fixed parameter numbers of the act filters shared by the searches.
inline constexpr int kParamActivites = 11; // bit mask of the admitted activities
inline constexpr int kParamPhases = 12;    // bit mask of the admitted phases
inline constexpr int kParamSrt = 13;       // 1: SRT acts only
inline constexpr int kParamRestreint = 14; // 1: acts of the specialty only
inline constexpr int kParamSpecialite = 15;

} // namespace ccam
