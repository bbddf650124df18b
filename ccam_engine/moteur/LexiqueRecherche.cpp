#include "LexiqueRecherche.h"

#include "../commun/Mots.h"
#include "../commun/Racine.h"
#include "Approche.h"
#include "Classement.h"
#include "Filtres.h"
#include "Lexique.h"
#include "Session.h"
#include "Sorties.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <set>
#include <map>

namespace ccam {

namespace {

bool commence(std::string_view texte, std::string_view debut)
{
    return texte.size() >= debut.size() && texte.compare(0, debut.size(), debut) == 0;
}

// Whether some word of the index (or some vocabulary key) begins with debut;
// connus is sorted, as the table's primary key gives it.
bool commenceUnConnu(const std::vector<std::string> &connus, std::string_view debut)
{
    const auto it = std::lower_bound(connus.begin(), connus.end(), debut,
                                     [](const std::string &a, std::string_view b) { return std::string_view(a) < b; });
    return it != connus.end() && commence(*it, debut);
}

// The terms of the word's key and of its root's ("~" and the root), in the
// order the table's index gives them, from the vocabulary kept in memory.
void ajouterVocabulaire(Base &base, MotCherche &m)
{
    const auto &vocabulaire = base.vocabulaire();
    std::array<std::string, 2> cles = {m.plie, "~" + (m.racine.empty() ? m.plie : m.racine)};
    if (cles[1] < cles[0])
        std::swap(cles[0], cles[1]);
    for (const std::string &cle : cles) {
        auto it = std::lower_bound(vocabulaire.begin(), vocabulaire.end(), cle,
                                   [](const auto &a, const std::string &b) { return a.first < b; });
        for (; it != vocabulaire.end() && it->first == cle; ++it)
            ajouterCibles(m, it->second);
    }
}

MotCherche nouveauMot(Base &base, std::string plie)
{
    MotCherche m;
    m.racine = plie.size() >= 4 ? racine(plie) : std::string();
    m.plie = std::move(plie);
    ajouterVocabulaire(base, m);
    m.exact = lettres(m.plie) <= kLongueurCleExacte && !m.cibles.empty();
    return m;
}

bool minuscules(std::string_view m)
{
    return std::all_of(m.begin(), m.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

// Two neighbouring words glued when the glued form is a vocabulary key or
// begins an index word; the pair stays as the other reading.
void coller(Base &base, std::vector<MotCherche> &mots, const std::vector<std::string> &connus)
{
    for (std::size_t i = 0; i + 1 < mots.size();) {
        MotCherche colle = nouveauMot(base, mots[i].plie + mots[i + 1].plie);
        if (colle.cibles.empty() && !commenceUnConnu(connus, colle.plie)) {
            ++i;
            continue;
        }
        colle.exact = false;
        colle.parties = {std::move(mots[i]), std::move(mots[i + 1])};
        mots[i] = std::move(colle);
        mots.erase(mots.begin() + static_cast<std::ptrdiff_t>(i) + 1);
    }
}

// A word that meets nothing split into two parts that each begin an index
// word (a linking "o" of the first part dropped if need be), the longest
// first part first.
void scinder(MotCherche &m, const std::vector<std::string> &connus)
{
    constexpr std::size_t kPartieMin = 4;
    const std::string &w = m.plie;
    if (!m.cibles.empty() || m.exact || w.size() < 2 * kPartieMin || !minuscules(w) || commenceUnConnu(connus, w) ||
        (!m.racine.empty() && commenceUnConnu(connus, m.racine)))
        return;
    for (std::size_t k = w.size() - kPartieMin; k >= kPartieMin; --k) {
        const std::string_view droite = std::string_view(w).substr(k);
        if (!commenceUnConnu(connus, droite))
            continue;
        std::string gauche = w.substr(0, k);
        if (!commenceUnConnu(connus, gauche)) {
            if (gauche.back() != 'o' || gauche.size() <= kPartieMin || !commenceUnConnu(connus, gauche.substr(0, k - 1)))
                continue;
            gauche.pop_back();
        }
        m.cibles.push_back({std::move(gauche), std::string(droite)});
        return;
    }
}

// When some word meets nothing: each long word also satisfied by the index
// and vocabulary words one edit away from it.
bool ajouterApproches(Base &base, std::vector<MotCherche> &mots)
{
    const std::vector<std::vector<std::string>> proches = motsProches(mots, base.motsConnus());
    bool ajoute = false;
    for (std::size_t i = 0; i < mots.size(); ++i)
        for (const std::string &p : proches[i]) {
            MotCherche vu;
            vu.plie = p;
            ajouterVocabulaire(base, vu);
            for (auto &c : vu.cibles)
                if (std::find(mots[i].cibles.begin(), mots[i].cibles.end(), c) == mots[i].cibles.end())
                    mots[i].cibles.push_back(std::move(c));
            mots[i].approches.push_back(p);
            ajoute = true;
        }
    return ajoute;
}

class Cascade {
public:
    Cascade(Base &base, std::int32_t specialite, const char *phases, const char *activites, Tableau<3> &sortie)
        : base_(base), specialite_(specialite), phases_(phases), activites_(activites), sortie_(sortie)
    {
    }

    std::size_t taille() const { return ordre_.size(); }

    // The acts of the query not found yet, their third field champ (the
    // short label when null), ranked among themselves after the others.
    // One word's label acts come from one full-text query; otherwise each
    // word's rows are asked once per search and combined here, and the
    // later stages, which meet the same alternatives again, reuse them.
    void lancer(const std::vector<MotCherche> &mots, PorteeRequete portee, const char *champ)
    {
        const std::size_t debut = actes_.size();
        if (!portee.notes && mots.size() < 2) {
            Requete r = base_.requete(Req::Lexico);
            r.lier(1, requeteLexicale(mots, portee, &base_.motsConnus()));
            lierFiltres(r, base_, specialite_, phases_, activites_);
            while (r.ligne())
                ajouter(r, &mots, champ);
        } else {
            std::vector<std::int64_t> rangs, tous;
            for (std::size_t i = 0; i < mots.size(); ++i) {
                rangs = ensemble(mots[i], portee);
                if (i == 0) {
                    tous.swap(rangs);
                } else {
                    tampon_.clear();
                    std::set_intersection(tous.begin(), tous.end(), rangs.begin(), rangs.end(),
                                          std::back_inserter(tampon_));
                    tous.swap(tampon_);
                }
                if (tous.empty())
                    break;
            }
            if (!tous.empty()) {
                Requete r = base_.requete(Req::LexicoIds);
                r.lier(1, listeJson(tous));
                lierFiltres(r, base_, specialite_, phases_, activites_);
                while (r.ligne())
                    ajouter(r, &mots, champ);
            }
        }
        trier(actes_, ordre_, debut);
    }

    // Acts that meet only some of the words, by the share of the query's
    // weight they meet: each word weighs its inverse frequency over the
    // labels, a word met only in a note counts half; ties in the usual order.
    // The best kPartielsMax are kept.
    void partiels(const std::vector<MotCherche> &mots)
    {
        const std::size_t n = std::min<std::size_t>(mots.size(), 32);
        double labels = 0;
        {
            Requete r = base_.requete(Req::NombreActes);
            labels = r.ligne() ? static_cast<double>(r.entier(0)) : 0;
        }
        // Per act (rowid): the words its label meets, those only its notes meet.
        std::vector<std::pair<std::uint32_t, std::uint32_t>> masques(static_cast<std::size_t>(labels) + 1);
        std::vector<double> poids(n, 0);
        for (std::size_t i = 0; i < n; ++i) {
            std::size_t df = 0;
            for (const bool notes : {false, true}) {
                for (const std::int64_t id : ensemble(mots[i], {notes, false, !notes})) {
                    if (id < 0 || static_cast<std::size_t>(id) >= masques.size())
                        continue;
                    auto &m = masques[static_cast<std::size_t>(id)];
                    if (!notes) {
                        m.first |= std::uint32_t{1} << i;
                        ++df;
                    } else if (!(m.first >> i & 1)) {
                        m.second |= std::uint32_t{1} << i;
                    }
                }
            }
            poids[i] = std::log(1.0 + labels / (static_cast<double>(df) + 1.0));
        }
        double total = 0;
        for (double p : poids)
            total += p;
        // Candidates by decreasing share; whole levels of equal share read
        // until enough acts are kept, each level ranked in the usual order.
        std::vector<std::pair<std::uint64_t, std::int64_t>> candidats; // missing share (scaled), rowid
        for (std::size_t id = 0; id < masques.size(); ++id) {
            const auto &m = masques[id];
            if (!m.first && !m.second)
                continue;
            double part = 0;
            for (std::size_t i = 0; i < n; ++i)
                part += (m.first >> i & 1) ? poids[i] : (m.second >> i & 1) ? poids[i] / 2 : 0;
            const double manque = total > 0 ? 1.0 - part / total : 1.0;
            candidats.emplace_back(static_cast<std::uint64_t>(std::lround(std::clamp(manque, 0.0, 1.0) * 65535.0)),
                                   static_cast<std::int64_t>(id));
        }
        std::sort(candidats.begin(), candidats.end());
        // Whole levels ranked on their indexed forms alone; the texts are read
        // for the acts kept only. An act's key is no better than its level
        // and its minimal key: in that order, a level is ranked until the acts
        // left cannot beat the kPartielsMax best so far.
        struct Retenu {
            std::uint64_t cle;
            std::int64_t ordre, id;
        };
        const auto avant = [](const Retenu &u, const Retenu &v) {
            return u.cle != v.cle ? u.cle < v.cle : u.ordre < v.ordre;
        };
        struct Lu {
            Retenu borne; // the best key the act can have
            std::size_t longueur, debut, fin;
        };
        std::vector<Retenu> retenus, meilleurs; // meilleurs: a heap, the worst on top
        std::vector<Lu> niveauLu;
        std::string positions;
        constexpr std::uint64_t kBas = (std::uint64_t{1} << 48) - 1;
        std::size_t lus = 0;
        const std::vector<std::size_t> auPlus = couverturesAuPlus(mots);
        // The filters tested on the acts kept in memory; a specialty's list
        // of acts is left to the statement.
        const bool enMemoire = !specialiteRestreinte(base_, specialite_);
        const std::int64_t masqueActivites = masque(activites_, 9), masquePhases = masque(phases_, 9);
        const bool srtSeulement = session().srtSeulement;
        for (std::size_t k = 0; k < candidats.size() && lus < kPartielsMax;) {
            const std::uint64_t niveau = candidats[k].first;
            const std::size_t premier = k;
            std::string ids = "[";
            for (; k < candidats.size() && candidats[k].first == niveau; ++k)
                if (!enMemoire) {
                    if (ids.size() > 1)
                        ids += ',';
                    ids += std::to_string(candidats[k].second);
                }
            niveauLu.clear();
            positions.clear();
            // One act of the level that passed the filters, unless found already.
            const auto lire = [&](std::int64_t id, std::string_view p, std::int64_t longueurLue, std::int64_t ordre) {
                if (ordre >= 0 && static_cast<std::size_t>(ordre) < vus_.size() && vus_[static_cast<std::size_t>(ordre)])
                    return;
                const auto longueur = static_cast<std::size_t>(longueurLue);
                const auto rang = static_cast<std::size_t>(id);
                const std::uint32_t vus = rang < masques.size() ? masques[rang].first : ~0u;
                niveauLu.push_back({{niveau << 48 | (cleMinimale(longueur, auPlus, vus) & kBas), ordre, id},
                                    longueur,
                                    positions.size(),
                                    positions.size() + p.size()});
                positions.append(p);
            };
            if (enMemoire) {
                const std::vector<ActeIndexe> &actes = base_.actesIndexes();
                for (std::size_t j = premier; j < k; ++j) {
                    const auto id = static_cast<std::size_t>(candidats[j].second);
                    if (id >= actes.size() || !actes[id].present)
                        continue;
                    const ActeIndexe &a = actes[id];
                    if ((a.activites & masqueActivites) == 0 || (a.phases & masquePhases) == 0 || (srtSeulement && a.srt != 1))
                        continue;
                    lire(candidats[j].second, std::string_view(base_.positionsActes()).substr(a.debut, a.fin - a.debut),
                         a.longueur, a.ordre);
                }
            } else {
                Requete r = base_.requete(Req::ClesLexique);
                r.lier(1, ids + "]");
                lierFiltres(r, base_, specialite_, phases_, activites_);
                while (r.ligne())
                    lire(r.entier(0), r.texte(1), r.entier(2), r.entier(3));
            }
            lus += niveauLu.size();
            std::sort(niveauLu.begin(), niveauLu.end(), [&](const Lu &u, const Lu &v) { return avant(u.borne, v.borne); });
            for (const Lu &l : niveauLu) {
                if (meilleurs.size() == kPartielsMax && meilleurs.front().cle < l.borne.cle)
                    break;
                const Rang rang = evaluer(std::string_view(positions).substr(l.debut, l.fin - l.debut), l.longueur, mots,
                                          brouillon_);
                const Retenu x{niveau << 48 | (rang.cle() & kBas), l.borne.ordre, l.borne.id};
                retenus.push_back(x);
                meilleurs.push_back(x);
                std::push_heap(meilleurs.begin(), meilleurs.end(), avant);
                if (meilleurs.size() > kPartielsMax) {
                    std::pop_heap(meilleurs.begin(), meilleurs.end(), avant);
                    meilleurs.pop_back();
                }
            }
        }
        std::sort(retenus.begin(), retenus.end(), avant);
        if (retenus.size() > kPartielsMax)
            retenus.resize(kPartielsMax);
        if (retenus.empty())
            return;
        std::string ids = "[";
        for (const Retenu &x : retenus) {
            if (ids.size() > 1)
                ids += ',';
            ids += std::to_string(x.id);
        }
        // Their texts (they passed the filters above), their keys as ranked
        // above, then their order.
        std::sort(retenus.begin(), retenus.end(), [](const Retenu &u, const Retenu &v) { return u.id < v.id; });
        Requete r = base_.requete(Req::ActesLexique);
        r.lier(1, ids + "]");
        const std::size_t debut = actes_.size();
        while (r.ligne()) {
            const std::int64_t id = r.entier(3);
            const auto x = std::lower_bound(retenus.begin(), retenus.end(), id,
                                            [](const Retenu &u, std::int64_t v) { return u.id < v; });
            if (x == retenus.end() || x->id != id || !marquer(x->ordre))
                continue;
            actes_.push_back(garder(r.texte(0), r.texte(1), kChampPartiel, x->cle, x->ordre));
        }
        trier(actes_, ordre_, debut);
    }

    // Acts whose code begins with prefixe, in code order.
    void codes(const std::string &prefixe)
    {
        Requete r = base_.requete(Req::CodesDebut);
        r.lier(1, prefixe).lier(2, prefixe + "\x7F");
        lierFiltres(r, base_, specialite_, phases_, activites_);
        while (r.ligne())
            if (marquer(r.entier(3))) {
                ordre_.push_back({0, 0, static_cast<std::uint32_t>(actes_.size())});
                actes_.push_back(garder(r.texte(0), r.texte(1), r.texte(2), 0, 0));
            }
    }

    // The records, best first.
    void resultat()
    {
        std::vector<std::uint32_t> ordre;
        ordre.reserve(ordre_.size());
        for (const Place &p : ordre_)
            ordre.push_back(p.indice);
        sortie_.ordonner(std::move(ordre));
    }

private:
    // One row (code, long label, short label, positions, length, code rank)
    // as an act found, unless it was already.
    // mots null: the act was ranked already (its key is set afterwards).
    bool ajouter(Requete &r, const std::vector<MotCherche> *mots, const char *champ)
    {
        const std::int64_t ordre = r.entier(5);
        if (!marquer(ordre))
            return false;
        const std::uint64_t cle =
            mots ? evaluer(r.texte(3), static_cast<std::size_t>(r.entier(4)), *mots, brouillon_).cle() : 0;
        actes_.push_back(garder(r.texte(0), r.texte(1), champ ? std::string_view(champ) : r.texte(2), cle, ordre));
        return true;
    }

    // An act found: its texts go to the caller's records at once (in the
    // order found; resultat gives the order they go out in).
    struct Trouve {
        std::uint64_t cle;
        std::int64_t ordre;
    };

    Trouve garder(std::string_view code, std::string_view libelle, std::string_view troisieme, std::uint64_t cle,
                  std::int64_t ordre)
    {
        code_.assign(code);
        if (code_.size() < kLargeurCode)
            code_.resize(kLargeurCode, ' ');
        sortie_.ajouterVues({code_, libelle, troisieme});
        return {cle, ordre};
    }

    // Rows (ascending) a word's own alternatives meet in the labels, or in
    // the notes. A word only gains alternatives from one stage to the next:
    // those not asked yet are asked together, once per search.
    const std::vector<std::int64_t> &rangsDe(const MotCherche &m, bool notes)
    {
        RangsMot &e = rangsMots_[{&m, notes ? 1 : 0}];
        std::string requete;
        for (std::string &a : alternativesSeparees(m, {notes, false, !notes}, &base_.motsConnus()))
            if (std::find(e.inclus.begin(), e.inclus.end(), a) == e.inclus.end()) {
                if (!requete.empty())
                    requete += " OR ";
                requete += a;
                e.inclus.push_back(std::move(a));
            }
        if (!requete.empty()) {
            std::vector<std::int64_t> nouveaux;
            Requete r = base_.requete(Req::RangsLexico);
            r.lier(1, requete);
            while (r.ligne())
                nouveaux.push_back(r.entier(0));
            if (!std::is_sorted(nouveaux.begin(), nouveaux.end()))
                std::sort(nouveaux.begin(), nouveaux.end());
            tampon_.clear();
            std::set_union(e.ids.begin(), e.ids.end(), nouveaux.begin(), nouveaux.end(), std::back_inserter(tampon_));
            e.ids.swap(tampon_);
        }
        return e.ids;
    }

    // Rows (ascending) every word typed apart of a glued word meets, in one
    // statement (the index skips what one of them misses); those words gain
    // no alternative from one stage to the next.
    const std::vector<std::int64_t> &rangsParties(const MotCherche &m, PorteeRequete parties)
    {
        const auto [it, neuf] = rangsMots_.try_emplace({&m, parties.notes ? 3 : 2});
        if (neuf) {
            Requete r = base_.requete(Req::RangsLexico);
            r.lier(1, requeteLexicale(m.parties, parties, &base_.motsConnus()));
            while (r.ligne())
                it->second.ids.push_back(r.entier(0));
            if (!std::is_sorted(it->second.ids.begin(), it->second.ids.end()))
                std::sort(it->second.ids.begin(), it->second.ids.end());
        }
        return it->second.ids;
    }

    // Rows (ascending) a word meets, as requeteLexicale({m}, portee) asks it:
    // any of its alternatives, or every word typed apart.
    std::vector<std::int64_t> ensemble(const MotCherche &m, PorteeRequete portee)
    {
        std::vector<std::int64_t> out, union_;
        const auto ajouterRangs = [&](const std::vector<std::int64_t> &rangs) {
            union_.clear();
            std::set_union(out.begin(), out.end(), rangs.begin(), rangs.end(), std::back_inserter(union_));
            out.swap(union_);
        };
        if (portee.libelles)
            ajouterRangs(rangsDe(m, false));
        if (portee.notes)
            ajouterRangs(rangsDe(m, true));
        if (!m.parties.empty())
            ajouterRangs(rangsParties(m, portee.parties()));
        return out;
    }

    static std::string listeJson(const std::vector<std::int64_t> &ids)
    {
        std::string out = "[";
        for (const std::int64_t id : ids) {
            if (out.size() > 1)
                out += ',';
            out += std::to_string(id);
        }
        return out + "]";
    }

    bool marquer(std::int64_t ordre)
    {
        const auto i = static_cast<std::size_t>(std::max<std::int64_t>(ordre, 0));
        if (i >= vus_.size())
            vus_.resize(std::max(i + 1, vus_.size() * 2), 0);
        if (vus_[i])
            return false;
        vus_[i] = 1;
        return true;
    }

    Base &base_;
    std::int32_t specialite_;
    const char *phases_;
    const char *activites_;
    Tableau<3> &sortie_;
    std::vector<Trouve> actes_;
    std::string code_;
    std::vector<Place> ordre_;
    std::vector<char> vus_;
    Brouillon brouillon_;
    struct RangsMot {
        std::vector<std::string> inclus; // the alternatives asked
        std::vector<std::int64_t> ids;
    };
    // By word: 0 its label alternatives, 1 its notes ones, 2 and 3 the words
    // typed apart (in the labels, in both).
    std::map<std::pair<const MotCherche *, int>, RangsMot> rangsMots_;
    std::vector<std::int64_t> tampon_;
};

} // namespace

std::optional<std::string> lireDebutDeCode(std::string_view texte)
{
    std::string code;
    for (char c : texte) {
        if (c == ' ' || c == '\t')
            continue;
        if (code.size() >= 7)
            return std::nullopt;
        const bool lettre = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        const bool chiffre = c >= '0' && c <= '9';
        if (code.size() < 4 ? !lettre : !chiffre)
            return std::nullopt;
        code += lettre && c >= 'a' ? static_cast<char>(c - 'a' + 'A') : c;
    }
    if (code.size() < 4)
        return std::nullopt;
    return code;
}

void rechercheLexicale(Base &base, const std::array<std::string_view, 3> &termes, std::int32_t specialite,
                       const char *phases, const char *activites, Tableau<3> &sortie)
{
    // A term read as a code: before everything when it holds a digit or its
    // letters begin no index word, after the label rules' acts otherwise. It
    // stays a word of the search all the same: labels hold such words ("TcPO2").
    std::optional<std::string> codeAvant, codeApres;
    std::vector<std::string_view> mots(termes.begin(), termes.end());
    for (std::string_view t : termes) {
        const std::optional<std::string> code = lireDebutDeCode(t);
        if (!code)
            continue;
        std::string lettresCode = code->substr(0, 4);
        for (char &c : lettresCode)
            c = static_cast<char>(c - 'A' + 'a');
        std::optional<std::string> &place =
            code->size() > 4 || !commenceUnConnu(base.motsConnus(), lettresCode) ? codeAvant : codeApres;
        if (!place)
            place = code;
    }
    // A vocabulary key of three words around an article ("col du fémur",
    // stored "coldufemur") is read as one word before the articles go.
    std::vector<std::string> reecrits;
    std::vector<std::pair<std::string, std::vector<std::string>>> separes;
    for (std::string_view t : mots) {
        std::vector<Mot> ms = decouperMots(t);
        std::string texte;
        // Only the words the term keeps are worth a lookup, each triple once:
        // a pasted text repeats itself.
        std::set<std::string> distincts, essayes;
        for (std::size_t i = 0; i < ms.size(); ++i) {
            if (distincts.size() < kMotsParTerme && i + 2 < ms.size() && motOutil(ms[i + 1].plie) &&
                !motOutil(ms[i].plie) && !motOutil(ms[i + 2].plie)) {
                std::string colle = ms[i].plie + ms[i + 1].plie + ms[i + 2].plie;
                const bool connu = std::any_of(separes.begin(), separes.end(),
                                               [&](const auto &s) { return s.first == colle; });
                if (!connu && essayes.insert(colle).second && !nouveauMot(base, colle).cibles.empty())
                    separes.push_back({colle, {ms[i].plie, ms[i + 2].plie}});
                if (connu || (!separes.empty() && separes.back().first == colle)) {
                    distincts.insert(colle);
                    texte += colle + " ";
                    i += 2;
                    continue;
                }
            }
            if (!motOutil(ms[i].plie))
                distincts.insert(ms[i].plie);
            texte += ms[i].plie + " ";
        }
        reecrits.push_back(std::move(texte));
    }
    std::vector<MotCherche> cherches;
    for (MotCherche &m : analyserTermes(std::vector<std::string_view>(reecrits.begin(), reecrits.end()))) {
        cherches.push_back(nouveauMot(base, std::move(m.plie)));
        for (auto &[colle, parties] : separes)
            if (colle == cherches.back().plie)
                cherches.back().cibles.push_back(parties);
    }
    if (cherches.size() > 1)
        coller(base, cherches, base.motsConnus());
    for (MotCherche &m : cherches)
        scinder(m, base.motsConnus());

    Cascade c(base, specialite, phases, activites, sortie);
    if (codeAvant)
        c.codes(*codeAvant);
    if (!cherches.empty()) {
        c.lancer(cherches, {}, nullptr);
        if (codeApres)
            c.codes(*codeApres);
        if (c.taille() < kPremierePage)
            c.lancer(cherches, {true, false}, kChampNote);
        if (c.taille() < kPremierePage) {
            bool derive = false;
            for (MotCherche &m : cherches)
                if (!m.exact && lettres(m.plie) >= kLongueurDerivation) {
                    m.derive = prefixeDerive(m.plie);
                    derive = derive || !m.derive.empty();
                }
            if (derive)
                c.lancer(cherches, {true, false}, kChampDerive);
        }
        if (c.taille() < kPremierePage && ajouterApproches(base, cherches))
            c.lancer(cherches, {true, false}, kChampApproche);
        if (c.taille() < kPremierePage && cherches.size() > 1)
            c.partiels(cherches);
    }
    c.resultat();
}

} // namespace ccam
