// Order of the acts a lexical search found, best first.
#pragma once
#include "Lexique.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ccam {

// What an act is ranked on, best first: labels where every word is found as
// typed (a form beginning with it) before those needing a root, a vocabulary
// term or a near word (fewer such words first); then labels whose first word
// matches a word; then the closest words (the narrowest run of the label's
// words holding one match of each); then the shortest label; then by folded
// label and code.
struct Rang {
    std::size_t nonTels = 0;
    bool debutHors = true;
    std::size_t etendue = 0;
    std::size_t longueur = 0;
};

struct ActeTrouve {
    std::string code, libelleLong, libelleCourt, plie;
    Rang rang;
};

// Buffers reused from one act to the next.
struct Brouillon {
    std::vector<unsigned char> tel, vu;
    std::vector<std::pair<std::size_t, std::size_t>> touches;
    std::vector<std::size_t> dans;
};

// positions: the label's indexed forms, as the import stored them.
Rang evaluer(std::string_view positions, std::string_view libelle, const std::vector<MotCherche> &mots,
             Brouillon &b);

void trier(std::vector<ActeTrouve> &actes);

} // namespace ccam
