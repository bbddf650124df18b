#include "Classement.h"

#include <algorithm>
#include <limits>

namespace ccam {

namespace {

bool commencePar(std::string_view forme, std::string_view debut)
{
    return forme.size() >= debut.size() && forme.compare(0, debut.size(), debut) == 0;
}

// How a word matches one form of the label: 2 as typed (a vocabulary term
// counts as typed), 1 otherwise (a root, a derivation, a near word), 0 not.
unsigned char accord(std::string_view forme, const MotCherche &m)
{
    if (!forme.empty() && forme[0] == '~')
        return !m.racine.empty() && forme.substr(1) == m.racine ? 1 : 0;
    if (m.exact ? forme == m.plie : commencePar(forme, m.plie))
        return 2;
    for (const auto &cible : m.cibles)
        for (const std::string &c : cible)
            if (commencePar(forme, c))
                return 2;
    if (!m.derive.empty() && commencePar(forme, m.derive))
        return 1;
    for (const std::string &a : m.approches)
        if (commencePar(forme, a))
            return 1;
    unsigned char meilleur = 0;
    for (const MotCherche &p : m.parties)
        meilleur = std::max(meilleur, accord(forme, p));
    return meilleur;
}

} // namespace

std::uint64_t Rang::cle() const
{
    const auto borne = [](std::size_t v, std::size_t bits) {
        return static_cast<std::uint64_t>(std::min<std::size_t>(v, (std::size_t{1} << bits) - 1));
    };
    return borne(nonTels, 8) << 48 | std::uint64_t{debutHors} << 47 | borne(etendue, 15) << 32 | borne(longueur, 32);
}

Rang evaluer(std::string_view positions, std::size_t longueurLibelle, const std::vector<MotCherche> &mots,
             Brouillon &b)
{
    Rang k;
    const std::size_t n = mots.size();
    b.tel.assign(n, 0);
    b.vu.assign(n, 0);
    b.ici.assign(n, 0);
    b.touches.clear();
    std::size_t numero = 0;
    // Forms are separated by '|' within a position, positions by ' '.
    const auto finirPosition = [&] {
        for (std::size_t i = 0; i < n; ++i) {
            if (!b.ici[i])
                continue;
            b.tel[i] = b.tel[i] || b.ici[i] == 2;
            b.vu[i] = 1;
            b.touches.emplace_back(numero, i);
            if (numero == 0)
                k.debutHors = false;
            b.ici[i] = 0;
        }
    };
    for (std::size_t debut = 0; debut < positions.size();) {
        std::size_t fin = debut;
        while (fin < positions.size() && positions[fin] != ' ' && positions[fin] != '|')
            ++fin;
        const std::string_view forme = positions.substr(debut, fin - debut);
        for (std::size_t i = 0; i < n; ++i)
            if (b.ici[i] < 2)
                b.ici[i] = std::max(b.ici[i], accord(forme, mots[i]));
        if (fin >= positions.size() || positions[fin] == ' ') {
            finirPosition();
            ++numero;
        }
        debut = fin + 1;
    }
    k.nonTels = static_cast<std::size_t>(std::count(b.tel.begin(), b.tel.end(), 0));
    for (std::size_t i = 0; i < n && i < 32; ++i)
        k.vus |= b.vu[i] ? std::uint32_t{1} << i : 0;
    // Narrowest window of positions holding every word seen.
    const std::size_t voulus = static_cast<std::size_t>(std::count(b.vu.begin(), b.vu.end(), 1));
    b.dans.assign(n, 0);
    std::size_t couverts = 0, gauche = 0;
    k.etendue = std::numeric_limits<std::size_t>::max();
    for (std::size_t droite = 0; droite < b.touches.size(); ++droite) {
        if (b.dans[b.touches[droite].second]++ == 0)
            ++couverts;
        while (couverts == voulus) {
            k.etendue = std::min(k.etendue, b.touches[droite].first - b.touches[gauche].first);
            if (--b.dans[b.touches[gauche].second] == 0)
                --couverts;
            ++gauche;
        }
    }
    k.longueur = longueurLibelle;
    return k;
}

void trier(const std::vector<ActeTrouve> &actes, std::vector<Place> &ordre, std::size_t debut)
{
    const std::size_t depart = ordre.size();
    for (std::size_t i = debut; i < actes.size(); ++i)
        ordre.push_back({actes[i].cle, actes[i].ordre, static_cast<std::uint32_t>(i)});
    std::sort(ordre.begin() + static_cast<std::ptrdiff_t>(depart), ordre.end(), [](const Place &u, const Place &v) {
        return u.cle != v.cle ? u.cle < v.cle : u.ordre < v.ordre;
    });
}

} // namespace ccam
