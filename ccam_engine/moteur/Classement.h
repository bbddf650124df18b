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

// What an act is ranked on, best first: labels where every word is met as
// typed (a form beginning with it) or through a vocabulary term before those
// needing a root, a derivation or a near word (fewer such words first); then
// labels covering more words (below); then fewer words met only as the
// beginning of a longer label word (of 4 letters or more: "implant" is whole
// in "implant", "implants" or "implanté", only begun in "implantation"; a
// term's word, unless it merely cuts the typed word short, counts as whole);
// then labels whose first word matches a word; then the closest words (the
// narrowest run of the label's words holding one match of each); then the
// shortest label; then by code.
// Words covered, summed over the words: a word met as typed covers itself
// (a glued word, each word typed apart), a vocabulary term met whole covers
// its words when it holds the typed word ("parage plaie" for "plaie") and at
// most as many as were typed when it replaces them ("lésion paupière" for
// "chalazion" counts as the word, not two).
struct Rang {
    std::size_t nonTels = 0;
    std::size_t couverture = 0;
    std::size_t nonEntiers = 0;
    bool debutHors = true;
    std::size_t etendue = 0;
    std::size_t longueur = 0;
    std::uint32_t vus = 0; // bit i: word i met by some label word
    // All of them in one number, in that order of weight.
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
    static constexpr std::uint32_t kAucun = 0xFFFFFFFF;
    // How a word, or one of its parts, is met: its best level, whether some
    // label word is the word itself, the words of its terms met (bit 4t+j:
    // word j of term t), the words it covers.
    struct Etat {
        unsigned char niveau = 0;
        bool entier = false;
        std::uint32_t termes = 0;
        bool entierParTerme = false; // whole through a term's word, if that term is met whole
        unsigned char couverture = 0;
    };
    // The searched words and their parts, depth first.
    struct Noeud {
        const MotCherche *mot;
        std::uint32_t parent;    // kAucun: a searched word
        std::uint32_t motIndice; // the searched word it belongs to
        std::uint64_t initiales; // first bytes of the forms it may meet
        std::uint32_t fin;       // one past its last part
        std::uint32_t feuilles;  // words typed apart it stands for
    };
    // A node's parts: how many, how many are met, the least met, their cover.
    struct Parties {
        std::uint32_t nombre = 0, rencontrees = 0;
        Etat pire;
        unsigned char somme = 0;
    };
    std::vector<Noeud> noeuds;
    std::vector<Etat> ici, vu, effectif;
    std::vector<Parties> parties;
    std::vector<unsigned char> actif;
    std::vector<std::pair<std::size_t, std::size_t>> touches;
    std::vector<std::size_t> dans;
};

// positions: the label's indexed forms, as the import stored them;
// longueurLibelle: its length in characters, as the import stored it.
Rang evaluer(std::string_view positions, std::size_t longueurLibelle, const std::vector<MotCherche> &mots,
             Brouillon &b);

// The most words each searched word can cover, once per search.
std::vector<std::size_t> couverturesAuPlus(const std::vector<MotCherche> &mots);
// A key evaluer can never go below for the label, without ranking it: its
// length, and the most words the words it meets (bit i: word i, as the
// full-text rows tell) can cover; whether the first word counts and the words
// met whole depend on terms met across the whole label.
std::uint64_t cleMinimale(std::size_t longueurLibelle, const std::vector<std::size_t> &auPlus,
                          std::uint32_t dansLeLibelle);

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
