// Checks run on the sample database and on the whole real CCAM alike.
#pragma once
#include "Moteur.h"
#include "Reference.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace verifications {

using namespace moteur;

inline bool decimalSimple(const std::string &s)
{
    if (s.empty() || (s.size() > 1 && s[0] == '0'))
        return false;
    for (char c : s)
        if (c < '0' || c > '9')
            return false;
    return true;
}

// Walks the tree from node 1 the way the dialog does: a node's acts are asked
// only when it has no sub-chapter. Every act in force is reached exactly once,
// under the path ArborescenceCode gives; siblings come in the order of their strate.
inline void arbre(const reference::Tables &t)
{
    std::map<std::string, int> vus;
    std::map<std::string, std::string> cheminDe;
    std::vector<std::pair<std::string, std::string>> pile = {{"1", ""}}; // node, path above it
    while (!pile.empty()) {
        const auto [noeud, dessus] = pile.back();
        pile.pop_back();
        int32_t r = -1;
        const Lignes<3> fils = enfants(ArbreNoeudCode_CCAM_K4, noeud, &r);
        ASSERT_GE(r, 0) << derniereErreur();
        const std::string chemin = noeud == "1" ? "" : (dessus.empty() ? noeud : noeud + "|" + dessus);
        if (!fils.empty()) {
            std::string strate;
            for (const auto &f : fils) {
                ASSERT_TRUE(decimalSimple(f[0])) << "nœud « " << f[0] << " »";
                EXPECT_FALSE(f[1].empty());
                // Nodes of the data, in strate order; extra nodes (not in the data) come last.
                const auto it = t.noeuds.find(std::string(6 - std::min<std::size_t>(6, f[0].size()), '0') + f[0]);
                const std::string s = it == t.noeuds.end() ? "\x7F" : it->second.second;
                EXPECT_LE(strate, s) << "ordre des fils du nœud " << noeud;
                strate = s;
                pile.push_back({f[0], chemin});
            }
            continue;
        }
        const Lignes<3> actes = enfants(NoeudCode_CCAM_K4, noeud, &r);
        ASSERT_GE(r, 0) << derniereErreur();
        for (const auto &a : actes) {
            EXPECT_EQ(a[0].size(), 13u) << "« " << a[0] << " »";
            ++vus[sansBlancs(a[0])];
            cheminDe[sansBlancs(a[0])] = chemin;
        }
    }
    std::size_t actifs = 0;
    for (const reference::Acte &a : t.actes) {
        if (!a.actif) {
            EXPECT_EQ(vus.count(a.code), 0u) << a.code << " est terminé";
            continue;
        }
        ++actifs;
        EXPECT_EQ(vus[a.code], 1) << a.code;
    }
    EXPECT_EQ(vus.size(), actifs);
    // The path of every act, asked with the code padded as the dialog pads it.
    for (const auto &[code, chemin] : cheminDe) {
        int32_t r = 0;
        EXPECT_EQ(texteActe(ArborescenceCode_CCAM_K4, code + std::string(13 - code.size(), ' '), &r), chemin) << code;
        EXPECT_EQ(r, 1);
    }
}

// Pages of the step-by-step search, each asked after the label of the last
// row shown, until an empty page: every matching act exactly once, in order.
inline std::vector<std::size_t> pages(const reference::Tables &t, const std::string &saisie)
{
    std::vector<std::string> codes;
    std::vector<std::size_t> tailles;
    std::string position;
    for (int garde = 0; garde < 10000; ++garde) {
        int32_t r = -1;
        const Lignes<3> page = parPas(reference::plier(saisie), position, 9, {}, &r);
        EXPECT_GE(r, 0) << derniereErreur();
        if (page.empty())
            break;
        tailles.push_back(page.size());
        for (const auto &l : page)
            codes.push_back(sansBlancs(l[0]));
        position = page.back()[1];
    }
    EXPECT_EQ(codes, reference::parPas(t, saisie)) << "saisie « " << saisie << " »";
    return tailles;
}

inline std::set<std::string> codes(const Lignes<3> &lignes)
{
    std::set<std::string> out;
    for (const auto &l : lignes)
        out.insert(sansBlancs(l[0]));
    return out;
}

// A lexical search against the prefix rule of the reference: every act it
// gives is there and, when the terms hold no article (which the engine may
// leave out), they fill the first rows, before the acts found only through a
// root, the vocabulary or a near word.
inline void lexicalCommeLePrefixe(const reference::Tables &t, const std::vector<std::string> &termes,
                                  const Lignes<3> &trouves, const reference::Vocabulaire &voc, bool dAbord = true)
{
    const std::set<std::string> attendus = reference::lexical(t, termes, &voc);
    const std::set<std::string> obtenus = codes(trouves);
    EXPECT_TRUE(std::includes(obtenus.begin(), obtenus.end(), attendus.begin(), attendus.end()))
        << attendus.size() << " attendus, " << obtenus.size() << " obtenus";
    if (!dAbord)
        return;
    // Up to the last of them, only acts of the first group: every word met as
    // typed or through a vocabulary term, none found by a later stage.
    const std::set<std::string> premiers = reference::lexical(t, termes, &voc, true);
    std::size_t restants = attendus.size();
    for (std::size_t i = 0; i < trouves.size() && restants > 0; ++i) {
        const std::string code = sansBlancs(trouves[i][0]);
        restants -= attendus.count(code);
        EXPECT_TRUE(premiers.count(code)) << "rang " << i << " : " << code << " " << trouves[i][1];
        for (const char *champ : {"approché", "partiel", "dérivé", "note"})
            EXPECT_NE(trouves[i][2], champ) << code;
    }
}

} // namespace verifications
