// The typing-error fallback of the lexical search.
#pragma once
#include "Lexique.h"

#include <string>
#include <string_view>
#include <vector>

namespace ccam {

// Typed words shorter than this are never corrected.
inline constexpr std::size_t kLongueurApproche = 5;
// Near words kept per typed word, the closest in length first.
inline constexpr std::size_t kApprochesParMot = 8;

// Whether some beginning of mot is one edit (a letter replaced, added or
// dropped, or two neighbours swapped) or none away from tape.
bool procheDUnDebut(std::string_view tape, std::string_view mot);

// Words of connus near each typed word of kLongueurApproche letters or more
// (those that begin with it already are left out), one list per word.
std::vector<std::vector<std::string>> motsProches(const std::vector<MotCherche> &mots,
                                                  const std::vector<std::string> &connus);

} // namespace ccam
