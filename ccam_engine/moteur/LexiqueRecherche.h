// The lexical search as a cascade of stages over the database, and the
// reading of a typed text as an act code.
#pragma once
#include "Base.h"
#include "Sorties.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ccam {

// Third fields of the acts found beyond the first group.
inline constexpr const char *kChampApproche = "approché";
inline constexpr const char *kChampPartiel = "partiel";
inline constexpr const char *kChampDerive = "dérivé";
inline constexpr const char *kChampNote = "note";

// The first page of the dialog: later stages run while fewer acts are found.
inline constexpr std::size_t kPremierePage = 9;
// Partial matches kept, the best first: beyond, they share too little of the query to help.
inline constexpr std::size_t kPartielsMax = 50;

// A text read as an act code or its start: 4 letters and 0 to 3 digits, any
// case, blanks ignored; the code prefix in upper case, or nothing.
std::optional<std::string> lireDebutDeCode(std::string_view texte);

// Acts (code padded, long label, third field) of the three terms, best
// first, into sortie (empty before).
void rechercheLexicale(Base &base, const std::array<std::string_view, 3> &termes, std::int32_t specialite,
                       const char *phases, const char *activites, Tableau<3> &sortie);

} // namespace ccam
