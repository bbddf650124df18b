// Order of the acts a lexical search found, best first.
#pragma once
#include "Lexique.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ccam {

// What an act is ranked on, best first: labels where every word is found as
// typed (a form beginning with it) before those needing a root, a vocabulary
// term or a near word (fewer such words first); then labels whose first word
// matches a word; then the closest words (the narrowest run of the label's
// words holding one match of each); then the shortest label; then by code.
struct Rang {
    std::size_t nonTels = 0;
    bool debutHors = true;
    std::size_t etendue = 0;
    std::size_t longueur = 0;
    std::uint32_t vus = 0; // bit i: word i met by some label word
    // The four in one number, in that order of weight.
    std::uint64_t cle() const;
};

// An act found: code, long label, short label (or what found it), and its rank.
struct ActeTrouve {
    std::array<std::string, 3> textes;
    std::uint64_t cle = 0;   // Rang::cle, or the partial stage's own key
    std::int64_t ordre = 0;  // rank of the code among all codes (the import's)
};

// Buffers reused from one act to the next.
struct Brouillon {
    std::vector<unsigned char> tel, vu, ici;
    std::vector<std::pair<std::size_t, std::size_t>> touches;
    std::vector<std::size_t> dans;
    std::vector<std::uint64_t> initiales;
};

// positions: the label's indexed forms, as the import stored them;
// longueurLibelle: its length in characters, as the import stored it.
Rang evaluer(std::string_view positions, std::size_t longueurLibelle, const std::vector<MotCherche> &mots,
             Brouillon &b);

// The best key evaluer can give the label: its first position ranked, the
// closest words and the words as typed taken at their best (0).
std::uint64_t cleMinimale(std::string_view positions, std::size_t longueurLibelle, const std::vector<MotCherche> &mots,
                          Brouillon &b);

// Where an act stands in the order: its key, its code's rank, its index.
struct Place {
    std::uint64_t cle;
    std::int64_t ordre;
    std::uint32_t indice;
};

// The order of actes[debut...] (anything with a cle and an ordre), best first
// (by key, then by code): their places, appended to ordre. The acts themselves
// are not moved.
template <class Acte>
void trier(const std::vector<Acte> &actes, std::vector<Place> &ordre, std::size_t debut = 0)
{
    const std::size_t depart = ordre.size();
    for (std::size_t i = debut; i < actes.size(); ++i)
        ordre.push_back({actes[i].cle, actes[i].ordre, static_cast<std::uint32_t>(i)});
    std::sort(ordre.begin() + static_cast<std::ptrdiff_t>(depart), ordre.end(), [](const Place &u, const Place &v) {
        return u.cle != v.cle ? u.cle < v.cle : u.ordre < v.ordre;
    });
}

} // namespace ccam
