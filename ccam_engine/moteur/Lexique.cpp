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

// A term FTS5 reads as one token: it then meets exactly the indexed forms
// its text begins (or equals).
bool unJeton(std::string_view mot)
{
    return !mot.empty() && std::all_of(mot.begin(), mot.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    });
}

// Whether every form that mot (as a prefix or equal) meets also begins with debut.
bool couvre(std::string_view debut, std::string_view mot)
{
    return unJeton(debut) && unJeton(mot) && mot.size() >= debut.size() && mot.compare(0, debut.size(), debut) == 0;
}

// Label words (sorted) that begin with debut.
std::pair<std::size_t, std::size_t> commencantPar(const std::vector<std::string> &connus, std::string_view debut)
{
    const auto premier = std::lower_bound(connus.begin(), connus.end(), debut,
                                          [](const std::string &a, std::string_view b) { return std::string_view(a) < b; });
    auto fin = premier;
    while (fin != connus.end() && fin->size() >= debut.size() && fin->compare(0, debut.size(), debut) == 0)
        ++fin;
    return {static_cast<std::size_t>(premier - connus.begin()), static_cast<std::size_t>(fin - connus.begin())};
}

// Whether a prefix longer than the index's must stay one: FTS5 merges the
// lists of every word it begins, where the word alone, equal, reads one list
// (it meets the same label words when it begins no other).
bool prefixeUtile(const std::vector<std::string> &connus, std::string_view mot)
{
    if (mot.size() <= kPrefixeIndexe || !unJeton(mot))
        return true;
    const auto [premier, fin] = commencantPar(connus, mot);
    return fin - premier > 1 || (fin - premier == 1 && connus[premier] != mot);
}

} // namespace

// An alternative that meets only rows another prefix of the same column
// meets is left out: the rows are the same, and each prefix longer than the
// index's costs a merge.
std::vector<std::string> alternativesSeparees(const MotCherche &m, PorteeRequete portee,
                                              const std::vector<std::string> *connus)
{
    std::vector<std::string> out;
    std::string requete;
    // One alternative of a word in a column: the word as a prefix, or equal to it.
    const auto forme = [&](const char *colonne, std::string_view mot, bool prefixe) {
        if (prefixe && connus && colonne[0] == 't')
            prefixe = prefixeUtile(*connus, mot);
        requete += colonne;
        requete += " : ";
        guillemets(requete, mot);
        if (prefixe)
            requete += '*';
    };
    struct Simple {
        std::string_view mot;
        bool prefixe;
    };
    // The one-word alternatives, in the order they are written.
    std::vector<Simple> simples;
    simples.push_back({m.plie, !m.exact});
    for (const auto &cible : m.cibles)
        if (cible.size() == 1)
            simples.push_back({cible[0], true});
    if (!m.derive.empty())
        simples.push_back({m.derive, true});
    for (const std::string &a : m.approches)
        simples.push_back({a, true});
    // Kept: those no other prefix covers (of two equal prefixes, the first).
    std::vector<char> garde(simples.size(), 1);
    for (std::size_t i = 0; i < simples.size(); ++i)
        for (std::size_t j = 0; j < simples.size() && garde[i]; ++j)
            if (j != i && simples[j].prefixe && couvre(simples[j].mot, simples[i].mot) &&
                (simples[j].mot.size() < simples[i].mot.size() || !simples[i].prefixe || j < i))
                garde[i] = 0;
    const auto couverte = [&](const std::vector<std::string> &cible) {
        for (std::size_t j = 0; j < simples.size(); ++j)
            if (garde[j] && simples[j].prefixe)
                for (const std::string &c : cible)
                    if (couvre(simples[j].mot, c))
                        return true;
        return false;
    };
    const auto finir = [&] { out.push_back(std::move(requete)); requete.clear(); };
    for (const char *colonne : {"texte", "notes"}) {
        const bool notes = colonne[0] == 'n';
        if (notes ? !portee.notes : !portee.libelles)
            continue;
        std::size_t k = 0;
        if (garde[k]) {
            forme(colonne, m.plie, !m.exact);
            finir();
        }
        ++k;
        if (!m.racine.empty() && !notes) {
            forme("racines", m.racine, false);
            finir();
        }
        for (const auto &cible : m.cibles) {
            if (cible.size() == 1 ? !garde[k++] : couverte(cible))
                continue;
            requete += '(';
            for (std::size_t i = 0; i < cible.size(); ++i) {
                if (i)
                    requete += " AND ";
                forme(colonne, cible[i], true);
            }
            requete += ')';
            finir();
        }
        if (!m.derive.empty() && garde[k++]) {
            forme(colonne, m.derive, true);
            finir();
        }
        for (const std::string &a : m.approches)
            if (garde[k++]) {
                forme(colonne, a, true);
                finir();
            }
    }
    return out;
}

namespace {

// One word's alternatives, in parentheses, ORed.
void alternatives(std::string &requete, const MotCherche &m, PorteeRequete portee,
                  const std::vector<std::string> *connus)
{
    requete += '(';
    bool premiere = true;
    const auto ou = [&] {
        if (!premiere)
            requete += " OR ";
        premiere = false;
    };
    for (const std::string &a : alternativesSeparees(m, portee, connus)) {
        ou();
        requete += a;
    }
    // The words typed apart, each with all of its own forms, in both columns
    // when the notes are searched.
    if (!m.parties.empty()) {
        ou();
        requete += '(';
        for (std::size_t i = 0; i < m.parties.size(); ++i) {
            if (i)
                requete += " AND ";
            alternatives(requete, m.parties[i], portee.parties(), connus);
        }
        requete += ')';
    }
    requete += ')';
}

} // namespace

std::string requeteLexicale(const std::vector<MotCherche> &mots, PorteeRequete portee,
                            const std::vector<std::string> *connus)
{
    std::string requete;
    for (const MotCherche &m : mots) {
        if (!requete.empty())
            requete += portee.partiel ? " OR " : " AND ";
        alternatives(requete, m, portee, connus);
    }
    return requete;
}

} // namespace ccam
