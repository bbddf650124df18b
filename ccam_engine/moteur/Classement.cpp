#include "Classement.h"

#include <algorithm>
#include <limits>

namespace ccam {

namespace {

bool commencePar(std::string_view forme, std::string_view debut)
{
    return forme.size() >= debut.size() && forme.compare(0, debut.size(), debut) == 0;
}

using Etat = Brouillon::Etat;

constexpr unsigned char kAutre = 1;       // a root, a derivation, a near word
constexpr unsigned char kVocabulaire = 2; // a vocabulary term (counts as typed)
constexpr unsigned char kLitteral = 3;    // the typed letters

// Typed words shorter than this (in bytes) are abbreviations or words being
// typed: never told whole from begun.
constexpr std::size_t kLongueurEntier = 4;

// Terms of a word whose words are tracked one by one, and words of a term;
// a word of a term beyond them sets kHorsSuivi (its term taken as met whole).
constexpr std::size_t kTermesSuivis = 7;
constexpr std::size_t kMotsSuivis = 4;
constexpr std::uint32_t kHorsSuivi = std::uint32_t{1} << 31;

// How a word, its parts left aside, meets one form of the label.
Etat accord(std::string_view forme, const MotCherche &m)
{
    Etat a;
    const auto voir = [&](unsigned char niveau, bool entier) {
        a.niveau = std::max(a.niveau, niveau);
        a.entier = a.entier || entier;
    };
    if (!forme.empty() && forme[0] == '~') {
        // The label word's root: the same word in another form.
        if (!m.racine.empty() && forme.substr(1) == m.racine)
            voir(kAutre, true);
        return a;
    }
    if (m.exact ? forme == m.plie : commencePar(forme, m.plie))
        voir(kLitteral, forme.size() == m.plie.size() || m.plie.size() < kLongueurEntier);
    // A term's word that is not the typed word cut short says which label
    // words the typed word stands for: those are the word itself. Whether the
    // term is met whole is known once the whole label is read.
    for (std::size_t t = 0; t < m.cibles.size(); ++t)
        for (std::size_t j = 0; j < m.cibles[t].size(); ++j)
            if (commencePar(forme, m.cibles[t][j])) {
                a.entierParTerme = a.entierParTerme || !commencePar(m.plie, m.cibles[t][j]);
                a.termes |= t < kTermesSuivis && j < kMotsSuivis ? std::uint32_t{1} << (kMotsSuivis * t + j)
                                                                   : kHorsSuivi;
            }
    if (a.niveau || a.termes)
        return a;
    if (!m.derive.empty() && commencePar(forme, m.derive))
        voir(kAutre, false);
    for (const std::string &p : m.approches)
        if (commencePar(forme, p))
            voir(kAutre, false);
    return a;
}

// Bit of a form's first byte: a to z, '~' (a root), anything else.
constexpr std::uint64_t kRacine = std::uint64_t{1} << 62;
constexpr std::uint64_t kHorsLettres = std::uint64_t{1} << 63;

std::uint64_t bitInitial(std::string_view forme)
{
    if (forme.empty())
        return kHorsLettres;
    const char c = forme[0];
    if (c >= 'a' && c <= 'z')
        return std::uint64_t{1} << (c - 'a');
    return c == '~' ? kRacine : kHorsLettres;
}

// The first bytes of the forms the word itself may meet (accord is 0 on the others).
std::uint64_t initiales(const MotCherche &m)
{
    std::uint64_t bits = kHorsLettres | (m.racine.empty() ? 0 : kRacine);
    const auto ajouter = [&](std::string_view debut) {
        bits |= debut.empty() ? ~std::uint64_t{0} : bitInitial(debut);
    };
    ajouter(m.plie);
    for (const auto &cible : m.cibles)
        for (const std::string &c : cible)
            ajouter(c);
    if (!m.derive.empty())
        ajouter(m.derive);
    for (const std::string &a : m.approches)
        ajouter(a);
    return bits;
}

// The word and its parts (a glued word's words typed apart), depth first.
void aplatir(const MotCherche &m, std::uint32_t parent, std::uint32_t mot, Brouillon &b)
{
    const auto ici = static_cast<std::uint32_t>(b.noeuds.size());
    b.noeuds.push_back({&m, parent, mot, initiales(m), 0, 0});
    std::uint32_t feuilles = 0;
    for (const MotCherche &p : m.parties) {
        const auto partie = static_cast<std::uint32_t>(b.noeuds.size());
        aplatir(p, ici, mot, b);
        feuilles += b.noeuds[partie].feuilles;
    }
    b.noeuds[ici].fin = static_cast<std::uint32_t>(b.noeuds.size());
    b.noeuds[ici].feuilles = std::max<std::uint32_t>(feuilles, 1);
}

// Whether a term holds one of the words typed for node i (a word beginning
// with its root or with the word): it qualifies them ("parage plaie" for
// "plaie") rather than replaces them.
bool qualifie(const std::vector<std::string> &terme, std::size_t i, const Brouillon &b)
{
    for (std::size_t f = i; f < b.noeuds[i].fin; ++f) {
        const MotCherche &m = *b.noeuds[f].mot;
        if (!m.parties.empty())
            continue;
        for (const std::string &w : terme)
            if (commencePar(w, m.plie) || (!m.racine.empty() && commencePar(w, m.racine)))
                return true;
    }
    return false;
}

// Whether one of the word's terms is met whole (each of its words begins a label word).
bool termeEntier(std::uint32_t termes, const MotCherche &m)
{
    if (termes & kHorsSuivi)
        return true;
    for (std::size_t t = 0; t < m.cibles.size() && t < kTermesSuivis; ++t) {
        const std::size_t mots = std::min(m.cibles[t].size(), kMotsSuivis);
        const std::uint32_t masque = ((std::uint32_t{1} << mots) - 1) << (kMotsSuivis * t);
        if ((termes & masque) == masque)
            return true;
    }
    return false;
}

// How many words node i covers when met: its typed words when met as typed,
// else 1; or the words of its largest vocabulary term met whole, a term that
// replaces the typed words counting no more than they do.
unsigned char couverture(std::size_t i, const Etat &e, const Brouillon &b)
{
    const Brouillon::Noeud &n = b.noeuds[i];
    std::size_t c = e.niveau == kLitteral ? n.feuilles : 1;
    const auto &cibles = n.mot->cibles;
    for (std::size_t t = 0; t < cibles.size() && t < kTermesSuivis; ++t) {
        const std::size_t mots = std::min(cibles[t].size(), kMotsSuivis);
        const std::uint32_t masque = ((std::uint32_t{1} << mots) - 1) << (kMotsSuivis * t);
        if (mots <= c || (e.termes & masque) != masque)
            continue;
        c = std::max(c, qualifie(cibles[t], i, b) ? mots : std::min<std::size_t>(mots, n.feuilles));
    }
    return static_cast<unsigned char>(std::min<std::size_t>(c, 255));
}

} // namespace

std::uint64_t Rang::cle() const
{
    const auto borne = [](std::size_t v, std::size_t bits) {
        return static_cast<std::uint64_t>(std::min<std::size_t>(v, (std::size_t{1} << bits) - 1));
    };
    constexpr std::size_t kCouvertureMax = 127;
    const std::size_t manque = kCouvertureMax - std::min(couverture, kCouvertureMax);
    return borne(nonTels, 8) << 48 | borne(manque, 7) << 41 | borne(nonEntiers, 6) << 35 |
           std::uint64_t{debutHors} << 34 | borne(etendue, 14) << 20 | borne(longueur, 20);
}

Rang evaluer(std::string_view positions, std::size_t longueurLibelle, const std::vector<MotCherche> &mots,
             Brouillon &b)
{
    Rang k;
    const std::size_t n = mots.size();
    b.noeuds.clear();
    for (std::size_t i = 0; i < n; ++i)
        aplatir(mots[i], Brouillon::kAucun, static_cast<std::uint32_t>(i), b);
    const std::size_t nn = b.noeuds.size();
    const bool sansParties = nn == n;
    b.ici.assign(nn, {});
    b.vu.assign(nn, {});
    b.touches.clear();
    const bool seul = n == 1 && sansParties &&
                      std::all_of(mots[0].cibles.begin(), mots[0].cibles.end(),
                                  [](const std::vector<std::string> &t) { return t.size() <= 1; });
    std::size_t numero = 0;
    // Forms are separated by '|' within a position, positions by ' '.
    for (std::size_t debut = 0; debut < positions.size();) {
        std::size_t fin = debut;
        while (fin < positions.size() && positions[fin] != ' ' && positions[fin] != '|')
            ++fin;
        const std::string_view forme = positions.substr(debut, fin - debut);
        const std::uint64_t bit = bitInitial(forme);
        for (std::size_t i = 0; i < nn; ++i)
            if (b.noeuds[i].initiales & bit) {
                const Etat a = accord(forme, *b.noeuds[i].mot);
                Etat &x = b.ici[i];
                x.niveau = std::max(x.niveau, a.niveau);
                x.entier = x.entier || a.entier;
                x.termes |= a.termes;
                x.entierParTerme = x.entierParTerme || a.entierParTerme;
            }
        if (fin >= positions.size() || positions[fin] == ' ') {
            for (std::size_t i = 0; i < nn; ++i) {
                Etat &x = b.ici[i];
                if (!x.niveau && !x.termes)
                    continue;
                Etat &v = b.vu[i];
                v.niveau = std::max(v.niveau, x.niveau);
                v.entier = v.entier || x.entier;
                v.termes |= x.termes;
                v.entierParTerme = v.entierParTerme || x.entierParTerme;
                b.touches.emplace_back(numero, i);
                x = {};
            }
            ++numero;
            // One word met whole, as typed or through a term (of one word: met
            // whole at once): what is left of the label cannot change its rank.
            if (seul && (b.vu[0].niveau >= kVocabulaire || b.vu[0].termes) &&
                (b.vu[0].entier || (b.vu[0].termes && b.vu[0].entierParTerme)))
                break;
        }
        debut = fin + 1;
    }
    // A word reached through the vocabulary only when one of its terms is met whole.
    for (std::size_t i = 0; i < nn; ++i) {
        Etat &v = b.vu[i];
        if (v.termes && termeEntier(v.termes, *b.noeuds[i].mot)) {
            v.niveau = std::max(v.niveau, kVocabulaire);
            v.entier = v.entier || v.entierParTerme;
        }
    }
    for (std::size_t i = 0; i < nn; ++i)
        if (b.vu[i].niveau)
            b.vu[i].couverture = couverture(i, b.vu[i], b);
    // Words without parts are as met. A glued word is met by itself, or by all
    // of its parts together (parts follow their word: from the last node back).
    if (!sansParties) {
        b.effectif.assign(b.vu.begin(), b.vu.end());
        b.parties.assign(nn, {});
    }
    const std::vector<Etat> &effectif = sansParties ? b.vu : b.effectif;
    for (std::size_t i = nn; !sansParties && i-- > 0;) {
        Etat &e = b.effectif[i];
        const Brouillon::Parties &p = b.parties[i];
        if (p.nombre && p.nombre == p.rencontrees) {
            e.niveau = std::max(e.niveau, p.pire.niveau);
            e.entier = e.entier || p.pire.entier;
            e.couverture = std::max(e.couverture, p.somme);
        }
        const std::uint32_t parent = b.noeuds[i].parent;
        if (parent == Brouillon::kAucun)
            continue;
        Brouillon::Parties &q = b.parties[parent];
        q.pire = q.nombre++ ? Etat{std::min(q.pire.niveau, e.niveau), q.pire.entier && e.entier} : e;
        q.rencontrees += e.niveau != 0;
        q.somme = static_cast<unsigned char>(std::min(255, q.somme + e.couverture));
    }
    std::size_t voulus = 0;
    for (std::size_t i = 0; i < nn; ++i) {
        if (b.noeuds[i].parent != Brouillon::kAucun)
            continue;
        const Etat &e = effectif[i];
        voulus += e.niveau != 0;
        k.nonTels += e.niveau < kVocabulaire;
        k.nonEntiers += e.niveau && !e.entier;
        k.couverture += e.couverture;
        const std::uint32_t w = b.noeuds[i].motIndice;
        if (e.niveau && w < 32)
            k.vus |= std::uint32_t{1} << w;
    }
    // A part counts where it is met only when all of its word's parts are met.
    if (!sansParties)
        b.actif.assign(nn, 1);
    for (std::size_t i = 0; i < nn && !sansParties; ++i) {
        const std::uint32_t parent = b.noeuds[i].parent;
        if (parent != Brouillon::kAucun)
            b.actif[i] = b.actif[parent] && b.parties[parent].rencontrees == b.parties[parent].nombre;
    }
    // Where a node is met by a word of a term it does not meet whole, it is not met.
    std::size_t gardees = 0;
    for (const auto &[position, i] : b.touches)
        if (b.vu[i].niveau && (sansParties || b.actif[i]))
            b.touches[gardees++] = {position, b.noeuds[i].motIndice};
    b.touches.resize(gardees);
    k.debutHors = b.touches.empty() || b.touches.front().first != 0;
    // Narrowest window of positions holding every word seen.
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

namespace {

// The most words a searched word can cover, by couverture's rules at their
// best: its typed words, its largest term, or all its parts together.
std::size_t couvertureAuPlus(const MotCherche &m, std::size_t &feuilles)
{
    std::size_t desParties = 0, somme = 0;
    for (const MotCherche &p : m.parties) {
        std::size_t f = 0;
        somme += couvertureAuPlus(p, f);
        desParties += f;
    }
    feuilles = std::max<std::size_t>(desParties, 1);
    std::size_t c = feuilles;
    for (std::size_t t = 0; t < m.cibles.size() && t < kTermesSuivis; ++t)
        c = std::max(c, std::min(m.cibles[t].size(), kMotsSuivis));
    return std::max(std::min<std::size_t>(c, 255), std::min<std::size_t>(somme, 255));
}

} // namespace

std::vector<std::size_t> couverturesAuPlus(const std::vector<MotCherche> &mots)
{
    std::vector<std::size_t> auPlus;
    for (const MotCherche &m : mots) {
        std::size_t feuilles = 0;
        auPlus.push_back(couvertureAuPlus(m, feuilles));
    }
    return auPlus;
}

std::uint64_t cleMinimale(std::size_t longueurLibelle, const std::vector<std::size_t> &auPlus, std::uint32_t dansLeLibelle)
{
    Rang k;
    for (std::size_t i = 0; i < auPlus.size(); ++i)
        if (i >= 32 || (dansLeLibelle >> i & 1))
            k.couverture += auPlus[i];
    k.debutHors = false;
    k.longueur = longueurLibelle;
    return k.cle();
}

} // namespace ccam
