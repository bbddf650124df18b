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

// Bit of a form's first byte: a to z, '~' (a root), anything else.
constexpr std::uint64_t kRacine = std::uint64_t{1} << 62;
constexpr std::uint64_t kAutre = std::uint64_t{1} << 63;

std::uint64_t bitInitial(std::string_view forme)
{
    if (forme.empty())
        return kAutre;
    const char c = forme[0];
    if (c >= 'a' && c <= 'z')
        return std::uint64_t{1} << (c - 'a');
    return c == '~' ? kRacine : kAutre;
}

// The first bytes of the forms the word may match (accord is 0 on the others).
std::uint64_t initiales(const MotCherche &m)
{
    std::uint64_t bits = kAutre | (m.racine.empty() ? 0 : kRacine);
    const auto ajouter = [&](std::string_view debut) { bits |= debut.empty() ? ~std::uint64_t{0} : bitInitial(debut); };
    ajouter(m.plie);
    for (const auto &cible : m.cibles)
        for (const std::string &c : cible)
            ajouter(c);
    if (!m.derive.empty())
        ajouter(m.derive);
    for (const std::string &a : m.approches)
        ajouter(a);
    for (const MotCherche &p : m.parties)
        bits |= initiales(p);
    return bits;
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
    b.initiales.resize(n);
    for (std::size_t i = 0; i < n; ++i)
        b.initiales[i] = initiales(mots[i]);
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
        const std::uint64_t bit = bitInitial(forme);
        for (std::size_t i = 0; i < n; ++i)
            if (b.ici[i] < 2 && (b.initiales[i] & bit))
                b.ici[i] = std::max(b.ici[i], accord(forme, mots[i]));
        if (fin >= positions.size() || positions[fin] == ' ') {
            finirPosition();
            ++numero;
            // One word met as typed: what is left of the label cannot change its rank.
            if (n == 1 && b.tel[0])
                break;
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

std::uint64_t cleMinimale(std::string_view positions, std::size_t longueurLibelle, const std::vector<MotCherche> &mots,
                          Brouillon &b)
{
    Rang k = evaluer(positions.substr(0, positions.find(' ')), longueurLibelle, mots, b);
    k.nonTels = 0;
    k.etendue = 0;
    return k.cle();
}

} // namespace ccam
