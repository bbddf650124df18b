/*
 * Builds the search text of a label in two stages. The constructor gathers the folded words of all
 * labels given; indexer then expands each word of one label into its forms, reduces these to roots
 * and writes both into the three strings of the result. The words gathered decide which glued
 * compounds may be split, so the same label indexed against another set can come out differently.
 */
#include "Index.h"

#include "../commun/Mots.h"
#include "../commun/Racine.h"

#include <algorithm>
#include <array>

namespace ccam::import {

namespace {

// Prefixes that labels write either glued or hyphenated (souscutané and
// sous-cutané, intrautérin and intra-utérin).
constexpr std::array<std::string_view, 26> kPrefixes = {
    "intra", "extra", "inter", "sous", "sus", "supra", "infra", "trans", "retro", "peri", "para", "endo", "hemi",
    "hyper", "hypo", "post", "pre", "anti", "contre", "semi", "pluri", "multi", "uni", "bi", "tri", "micro"};

// Shortest remainder a glued compound is split into.
constexpr std::size_t kResteMin = 4;

// Keeps the order of insertion, so the word itself stays first in its entry.
void ajouter(std::vector<std::string> &formes, std::string forme)
{
    if (std::find(formes.begin(), formes.end(), forme) == formes.end())
        formes.push_back(std::move(forme));
}

} // namespace

Indexeur::Indexeur(const std::vector<std::string_view> &libelles)
{
    for (std::string_view l : libelles)
        for (Mot &m : decouperMots(l))
            corpus_.insert(std::move(m.plie));
}

IndexLibelle Indexeur::indexer(std::string_view libelle) const
{
    const std::vector<Mot> mots = decouperMots(libelle);
    IndexLibelle out;
    for (std::size_t i = 0; i < mots.size(); ++i) {
        std::vector<std::string> formes = {mots[i].plie};
        // A hyphenated compound glued: every run of its words from this one.
        std::string colle = mots[i].plie;
        // With cutane tied to sous, the entry of sous gains souscutane; the entry of cutane starts
        // its own run and gains nothing.
        for (std::size_t j = i + 1; j < mots.size() && mots[j].lieAuPrecedent; ++j)
            ajouter(formes, colle += mots[j].plie);
        // A glued compound split after its prefix.
        for (std::string_view p : kPrefixes) {
            const std::string &m = mots[i].plie;
            // souscutane minus sous leaves cutane, 6 bytes: long enough, so it is split if cutane
            // is in the corpus.
            if (m.size() >= p.size() + kResteMin && m.compare(0, p.size(), p) == 0 &&
                corpus_.count(m.substr(p.size()))) {
                ajouter(formes, std::string(p));
                ajouter(formes, m.substr(p.size()));
            }
        }
        std::vector<std::string> racines;
        for (const std::string &f : formes)
            ajouter(racines, racine(f));
        if (!out.positions.empty())
            out.positions += ' ';
        for (std::size_t k = 0; k < formes.size(); ++k) {
            out.positions += (k ? "|" : "") + formes[k];
            out.texte += (out.texte.empty() ? "" : " ") + formes[k];
        }
        for (const std::string &r : racines) {
            out.positions += "|~" + r;
            out.racines += (out.racines.empty() ? "" : " ") + r;
        }
    }
    return out;
}

} // namespace ccam::import
