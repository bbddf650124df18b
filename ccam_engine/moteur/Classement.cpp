#include "Classement.h"

#include <algorithm>
#include <limits>
#include <string_view>
#include <tuple>
#include <utility>

namespace ccam {

namespace {

bool commencePar(std::string_view forme, std::string_view debut)
{
    return forme.size() >= debut.size() && forme.compare(0, debut.size(), debut) == 0;
}

// How a word matches at one position of the label.
enum class Accord { Aucun, Tel, Autre };

Accord accord(std::string_view position, const MotCherche &m)
{
    Accord meilleur = Accord::Aucun;
    for (std::size_t debut = 0; debut <= position.size();) {
        const std::size_t fin = std::min(position.find('|', debut), position.size());
        const std::string_view forme = position.substr(debut, fin - debut);
        debut = fin + 1;
        if (!forme.empty() && forme[0] == '~') {
            if (!m.racine.empty() && forme.substr(1) == m.racine)
                meilleur = Accord::Autre;
            continue;
        }
        if (commencePar(forme, m.plie))
            return Accord::Tel;
        for (const auto &cible : m.cibles)
            for (const std::string &c : cible)
                if (commencePar(forme, c))
                    meilleur = Accord::Autre;
        for (const std::string &a : m.approches)
            if (commencePar(forme, a))
                meilleur = Accord::Autre;
    }
    return meilleur;
}

std::size_t longueur(std::string_view utf8)
{
    return static_cast<std::size_t>(
        std::count_if(utf8.begin(), utf8.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

} // namespace

Rang evaluer(std::string_view positions, std::string_view libelle, const std::vector<MotCherche> &mots,
             Brouillon &b)
{
    Rang k;
    b.tel.assign(mots.size(), 0);
    b.vu.assign(mots.size(), 0);
    b.touches.clear();
    std::size_t numero = 0;
    for (std::size_t debut = 0; debut < positions.size(); ++numero) {
        const std::size_t fin = std::min(positions.find(' ', debut), positions.size());
        const std::string_view p = positions.substr(debut, fin - debut);
        debut = fin + 1;
        for (std::size_t i = 0; i < mots.size(); ++i) {
            const Accord ac = accord(p, mots[i]);
            if (ac == Accord::Aucun)
                continue;
            b.tel[i] = b.tel[i] || ac == Accord::Tel;
            b.vu[i] = 1;
            b.touches.emplace_back(numero, i);
            if (numero == 0)
                k.debutHors = false;
        }
    }
    k.nonTels = static_cast<std::size_t>(std::count(b.tel.begin(), b.tel.end(), 0));
    // Narrowest window of positions holding every word seen.
    const std::size_t voulus = static_cast<std::size_t>(std::count(b.vu.begin(), b.vu.end(), 1));
    b.dans.assign(mots.size(), 0);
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
    k.longueur = longueur(libelle);
    return k;
}

void trier(std::vector<ActeTrouve> &actes)
{
    std::sort(actes.begin(), actes.end(), [](const ActeTrouve &u, const ActeTrouve &v) {
        const Rang &a = u.rang, &b = v.rang;
        return std::tie(a.nonTels, a.debutHors, a.etendue, a.longueur, u.plie, u.code) <
               std::tie(b.nonTels, b.debutHors, b.etendue, b.longueur, v.plie, v.code);
    });
}

} // namespace ccam
