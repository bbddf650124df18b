#include "Lexique.h"

#include "../commun/Mots.h"
#include "../commun/Racine.h"

#include <algorithm>
#include <array>

namespace ccam {

namespace {

void guillemets(std::string &requete, std::string_view mot)
{
    requete += '"';
    for (char c : mot) {
        if (c == '"')
            requete += '"';
        requete += c;
    }
    requete += '"';
}

} // namespace

bool motOutil(std::string_view m)
{
    static constexpr std::array<std::string_view, 15> outils = {
        "a", "au", "aux", "d", "de", "des", "du", "en", "et", "l", "la", "le", "les", "un", "une"};
    return std::find(outils.begin(), outils.end(), m) != outils.end();
}

std::vector<MotCherche> analyserTermes(const std::vector<std::string_view> &termes)
{
    std::vector<std::string> mots;
    for (std::string_view terme : termes) {
        std::vector<std::string> duTerme;
        for (Mot &m : decouperMots(terme)) {
            if (duTerme.size() == kMotsParTerme)
                break;
            if (!m.plie.empty() && std::find(duTerme.begin(), duTerme.end(), m.plie) == duTerme.end())
                duTerme.push_back(std::move(m.plie));
        }
        for (std::string &m : duTerme)
            if (std::find(mots.begin(), mots.end(), m) == mots.end())
                mots.push_back(std::move(m));
    }
    if (std::any_of(mots.begin(), mots.end(), [](const std::string &m) { return !motOutil(m); }))
        mots.erase(std::remove_if(mots.begin(), mots.end(), [](const std::string &m) { return motOutil(m); }),
                   mots.end());
    std::vector<MotCherche> out;
    for (std::string &m : mots) {
        MotCherche c;
        c.racine = m.size() >= 4 ? racine(m) : std::string();
        c.plie = std::move(m);
        out.push_back(std::move(c));
    }
    return out;
}

void ajouterCibles(MotCherche &mot, std::string_view stockees)
{
    while (!stockees.empty()) {
        const std::size_t barre = stockees.find('|');
        const std::string_view terme = stockees.substr(0, barre);
        std::vector<std::string> cible;
        for (std::size_t debut = 0; debut < terme.size();) {
            const std::size_t espace = std::min(terme.find(' ', debut), terme.size());
            if (espace > debut)
                cible.emplace_back(terme.substr(debut, espace - debut));
            debut = espace + 1;
        }
        if (!cible.empty() && std::find(mot.cibles.begin(), mot.cibles.end(), cible) == mot.cibles.end())
            mot.cibles.push_back(std::move(cible));
        if (barre == std::string_view::npos)
            break;
        stockees.remove_prefix(barre + 1);
    }
}

std::string prefixeDerive(std::string_view m)
{
    if (m.size() < kLongueurDerivation || !std::all_of(m.begin(), m.end(), [](char c) { return c >= 'a' && c <= 'z'; }))
        return {};
    return std::string(m.substr(0, std::max(kPrefixeDerivation, m.size() - 3)));
}

std::size_t lettres(std::string_view utf8)
{
    return static_cast<std::size_t>(std::count_if(
        utf8.begin(), utf8.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

namespace {

// One word's alternatives, in parentheses, ORed.
void alternatives(std::string &requete, const MotCherche &m, PorteeRequete portee)
{
    // One alternative of a word in a column: the word as a prefix, or equal to it.
    const auto forme = [&](const char *colonne, std::string_view mot, bool prefixe) {
        requete += colonne;
        requete += " : ";
        guillemets(requete, mot);
        if (prefixe)
            requete += '*';
    };
    requete += '(';
    for (const char *colonne : {"texte", "notes"}) {
        const bool notes = colonne[0] == 'n';
        if (notes && !portee.notes)
            break;
        if (notes)
            requete += " OR ";
        forme(colonne, m.plie, !m.exact);
        if (!m.racine.empty() && !notes) {
            requete += " OR ";
            forme("racines", m.racine, false);
        }
        for (const auto &cible : m.cibles) {
            requete += " OR (";
            for (std::size_t i = 0; i < cible.size(); ++i) {
                if (i)
                    requete += " AND ";
                forme(colonne, cible[i], true);
            }
            requete += ')';
        }
        if (!m.derive.empty()) {
            requete += " OR ";
            forme(colonne, m.derive, true);
        }
        for (const std::string &a : m.approches) {
            requete += " OR ";
            forme(colonne, a, true);
        }
    }
    // The words typed apart, each with all of its own forms.
    if (!m.parties.empty()) {
        requete += " OR (";
        for (std::size_t i = 0; i < m.parties.size(); ++i) {
            if (i)
                requete += " AND ";
            alternatives(requete, m.parties[i], portee);
        }
        requete += ')';
    }
    requete += ')';
}

} // namespace

std::string requeteLexicale(const std::vector<MotCherche> &mots, PorteeRequete portee)
{
    std::string requete;
    for (const MotCherche &m : mots) {
        if (!requete.empty())
            requete += portee.partiel ? " OR " : " AND ";
        alternatives(requete, m, portee);
    }
    return requete;
}

} // namespace ccam
