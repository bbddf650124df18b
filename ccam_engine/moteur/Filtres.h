// Filters of the searches: activities, phases, SRT and specialty.
#pragma once
#include "Base.h"

#include <cstdint>

namespace ccam {

// "1|2|3" -> bits 1, 2 and 3; pieces that are not a number in range are ignored.
std::int64_t masque(const char *liste, int maximum);

// Whether the specialty limits its practitioners to a list of acts.
bool specialiteRestreinte(Base &base, std::int32_t specialite);

// Binds the shared filter parameters of a search statement.
void lierFiltres(Requete &r, Base &base, std::int32_t specialite, const char *phases, const char *activites);

} // namespace ccam
