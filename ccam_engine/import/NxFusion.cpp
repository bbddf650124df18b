/*
 * Merges parsed NX files into the model, lowest chronological number first, so that the last
 * description of an act wins. appliquer works in two passes: the first gives each act an id in
 * m.actes, the second writes the dated rows, whose associations need those ids. In between, the
 * rows held for replaced acts are dropped. intervalles turns an activity's periods into bounded
 * intervals, and parPeriodes joins consecutive ones that hold the same item into one row.
 */
#include "NxFusion.h"

#include "Tsv.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <tuple>

namespace ccam::import::nx {

namespace {

// Days since 1970-01-01 and back (proleptic Gregorian calendar).
std::int64_t jours(int a, int m, int j)
{
    // January and February count as the last months of the year before, which puts a leap day at
    // the very end of a year.
    a -= m <= 2;
    const std::int64_t ere = (a >= 0 ? a : a - 399) / 400;
    const std::int64_t ae = a - ere * 400;
    // Day of a year that starts on 1 March, from 0: five months from March last 153 days, which
    // the integer division spreads as 31, 30, 31, 30, 31.
    const std::int64_t ja = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + j - 1;
    const std::int64_t je = ae * 365 + ae / 4 - ae / 100 + ja;
    // 146097 is the days in 400 years, 719468 those from 1 March of year 0 to 1970-01-01. For
    // 2024-03-01: 5 * 146097 + 8766 - 719468 = 19783.
    return ere * 146097 + je - 719468;
}

std::string date(std::int64_t z)
{
    z += 719468;
    const std::int64_t ere = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t je = z - ere * 146097;
    // Leap days come off before dividing by 365. The last term serves the final day of a 400-year
    // cycle: je = 146096 would otherwise give year 400 instead of 399.
    const std::int64_t ae = (je - je / 1460 + je / 36524 - je / 146096) / 365;
    const std::int64_t ja = je - (365 * ae + ae / 4 - ae / 100);
    const std::int64_t mp = (5 * ja + 2) / 153;
    const int j = static_cast<int>(ja - (153 * mp + 2) / 5 + 1);
    const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    const int a = static_cast<int>(ae + ere * 400 + (m <= 2));
    char b[16];
    std::snprintf(b, sizeof b, "%04d%02d%02d", a, m, j);
    return b;
}

// The day before YYYYMMDD.
std::string veille(const std::string &d)
{
    const int a = std::stoi(d.substr(0, 4)), m = std::stoi(d.substr(4, 2)), j = std::stoi(d.substr(6, 2));
    return date(jours(a, m, j) - 1);
}

// The periods of an activity, oldest first, each ending the day before the next one starts.
struct Intervalle {
    const Periode *periode;
    std::string debut, fin;
};

// Periods starting 20240301 then 20230101 in the file come out as 20230101 to 20240229, then
// 20240301 with an empty fin, meaning still open.
std::vector<Intervalle> intervalles(const Activite &a)
{
    std::vector<const Periode *> p;
    for (const Periode &x : a.periodes)
        p.push_back(&x);
    // Text order is date order for YYYYMMDD. The sort must be stable: the duplicate test below
    // relies on equal dates keeping their file order.
    std::stable_sort(p.begin(), p.end(), [](const Periode *x, const Periode *y) { return x->debut < y->debut; });
    std::vector<Intervalle> out;
    for (std::size_t i = 0; i < p.size(); ++i) {
        if (i + 1 < p.size() && p[i + 1]->debut == p[i]->debut)
            continue; // two histories on one day: the later one in the file holds
        out.push_back({p[i], p[i]->debut, ""});
    }
    for (std::size_t i = 0; i + 1 < out.size(); ++i)
        out[i].fin = veille(out[i + 1].debut);
    return out;
}

// One row per item over the run of consecutive periods that hold it.
template <class T, class Items, class Emettre>
void parPeriodes(const std::vector<Intervalle> &iv, Items items, Emettre emettre)
{
    // With modifiers AB from 20230101 and B alone from 20240301, A yields one row ending 20240229
    // and B a single row from 20230101 with an empty end. An item that goes and comes back yields
    // two rows.
    std::map<T, std::string> ouverts; // item -> start of its run
    for (std::size_t k = 0; k < iv.size(); ++k) {
        const std::set<T> courants = items(*iv[k].periode);
        for (auto it = ouverts.begin(); it != ouverts.end();) {
            if (!courants.count(it->first)) {
                emettre(it->first, it->second, iv[k - 1].fin);
                it = ouverts.erase(it);
            } else {
                ++it;
            }
        }
        // emplace leaves an item already open alone, so a run keeps its first start date.
        for (const T &x : courants)
            ouverts.emplace(x, iv[k].debut);
    }
    for (const auto &[x, debut] : ouverts)
        emettre(x, debut, std::string());
}

template <class V, class Garder>
void filtrer(V &v, Garder garder)
{
    v.erase(std::remove_if(v.begin(), v.end(), [&](const auto &x) { return !garder(x); }), v.end());
}

} // namespace

// The result keeps pointers into fichiers, so the vector must stay alive and unchanged as long as
// the BilanFusion is used. EchecImport is thrown before m is touched.
BilanFusion appliquer(Modele &m, std::vector<Fichier> &fichiers, bool avecTables)
{
    BilanFusion b;
    for (const Fichier &f : fichiers)
        b.ordre.push_back(&f);
    std::stable_sort(b.ordre.begin(), b.ordre.end(), [](const Fichier *x, const Fichier *y) { return x->chrono < y->chrono; });
    if (b.ordre.empty())
        return b;
    if (b.ordre.front()->type != 1)
        throw EchecImport(b.ordre.front()->chemin + " : fichier de mise à jour (type 0, n° " +
                          std::to_string(b.ordre.front()->chrono) +
                          ") sans fichier complet (type 1) avant lui dans l'ordre des numéros chronologiques");
    b.version = b.ordre.back()->version;
    b.date = b.ordre.back()->date;

    // The latest description of each act, and the latest reference tables.
    std::map<std::string, const Acte *> actes;
    const Fichier *tarifsModificateurs = nullptr;
    // Each file overwrites the entries of those before it. Labels merge key by key, whereas
    // modifier prices are taken whole from the last file that has them.
    for (const Fichier *f : b.ordre) {
        for (const Acte &a : f->actes)
            actes[a.code] = &a;
        if (f->aTarifsModificateurs)
            tarifsModificateurs = f;
        for (const auto &[k, v] : f->modificateurs)
            m.modificateurs[k] = v;
        for (const auto &[k, v] : f->regroupements)
            m.libellesRegroupements[k] = v;
        for (const auto &[k, v] : f->grilles)
            m.grilles[k] = v;
    }
    if (tarifsModificateurs)
        m.modificateursTarifs = tarifsModificateurs->tarifsModificateurs;

    std::map<std::string, std::int64_t> noeudDeStrate;
    for (const auto &[num, n] : m.noeuds)
        noeudDeStrate.emplace(n.strate, num);
    // New acts get srt set when no table can tell: none were used, or actes_srt.tsv was absent.
    const bool srtParDefaut =
        !avecTables || std::find(m.tablesAbsentes.begin(), m.tablesAbsentes.end(), "actes_srt.tsv") != m.tablesAbsentes.end();

    // Acts first, so that every association finds its act whatever the file order.
    std::set<std::int64_t> remplaces;
    std::vector<std::pair<std::int64_t, const Acte *>> ids;
    for (const auto &[code, a] : actes) {
        std::int64_t id = 0;
        if (const auto it = m.idActe.find(code); it != m.idActe.end()) {
            id = it->second;
            remplaces.insert(id);
            ++b.actesRemplaces;
        } else {
            ActeLu nouveau;
            nouveau.code = code;
            nouveau.srt = srtParDefaut;
            // Placed after the acts of the tables in its node, in its official order.
            if (const auto n = noeudDeStrate.find(a->strate); avecTables && n != noeudDeStrate.end()) {
                nouveau.noeud = n->second;
                nouveau.rang = 1'000'000'000'000 + a->place;
            }
            m.actes.push_back(std::move(nouveau));
            // Ids start at 1 and equal the index in m.actes plus one: the first act of an empty
            // model gets id 1, index 0.
            id = static_cast<std::int64_t>(m.actes.size());
            m.idActe.emplace(code, id);
            ++b.actesAjoutes;
        }
        // Taken after the push_back, which may move the whole vector.
        ActeLu &l = m.actes[static_cast<std::size_t>(id - 1)];
        l.libelleCourt = a->libelleCourt;
        l.libelleLong = a->libelleLong;
        l.type = a->type;
        l.actif = a->fin.empty();
        l.activites.clear();
        l.phases.clear();
        for (const Activite &x : a->activites) {
            l.activites.insert(x.code);
            for (const Phase &p : x.phases)
                l.phases.insert(p.code);
        }
        l.notes = a->notes;
        b.actesSansPlace += l.noeud ? 0 : 1;
        ids.emplace_back(id, a);
    }
    b.actes = static_cast<std::int64_t>(actes.size());

    // What the tables held for the replaced acts goes.
    const auto garde = [&](std::int64_t acte) { return !remplaces.count(acte); };
    // Has to come before the new rows are added, as they bear the same ids and would be dropped
    // too. Rows of other acts that point to a replaced act stay valid because its id does not
    // change.
    filtrer(m.tarifs, [&](const TarifLu &t) { return garde(t.acte); });
    filtrer(m.regroupements, [&](const Modele::Regroupement &r) { return garde(r.acte); });
    filtrer(m.associations, [&](const Modele::Association &r) { return garde(r.acte); });
    for (auto it = m.modificateursActes.begin(); it != m.modificateursActes.end();)
        it = garde(std::get<0>(*it)) ? std::next(it) : m.modificateursActes.erase(it);

    // Stays at -1 when no price is read, so that grilleMax + 1 adds no column.
    std::int64_t grilleMax = -1;
    for (const auto &entree : ids) {
        // Named, not bound: clang 14 cannot capture a structured binding in a lambda.
        const auto &id = entree.first;
        const auto &a = entree.second;
        for (const Activite &x : a->activites) {
            const std::vector<Intervalle> iv = intervalles(x);
            for (const Intervalle &i : iv)
                if (!i.periode->regroupement.empty())
                    m.regroupements.push_back({id, x.code, i.debut, i.periode->regroupement});
            parPeriodes<char>(
                iv,
                [](const Periode &p) { return std::set<char>(p.modificateurs.begin(), p.modificateurs.end()); },
                [&](char c, const std::string &debut, const std::string &fin) {
                    m.modificateursActesDates.push_back({id, x.code, std::string(1, c), debut, fin});
                    ++b.modificateursActes;
                });
            parPeriodes<std::string>(
                iv, [](const Periode &p) { return std::set<std::string>(p.classes.begin(), p.classes.end()); },
                [&](const std::string &c, const std::string &debut, const std::string &fin) {
                    m.classesExecutants.push_back({id, x.code, c, debut, fin});
                    ++b.classes;
                });
            using Cle = std::tuple<std::string, int, std::string>;
            // The activity and rule are part of the key, so a change of regle alone closes one row
            // and opens another.
            parPeriodes<Cle>(
                iv,
                [](const Periode &p) {
                    std::set<Cle> s;
                    for (const Association &a : p.associations)
                        s.emplace(a.code, a.activite, a.regle);
                    return s;
                },
                [&](const Cle &c, const std::string &debut, const std::string &fin) {
                    // The first pass has given all acts their ids, so a miss means the model has
                    // no such act; the run is counted and left out.
                    const auto associe = m.idActe.find(std::get<0>(c));
                    if (associe == m.idActe.end()) {
                        ++b.associationsSansActe;
                        return;
                    }
                    m.associations.push_back({id, x.code, associe->second, debut, fin, std::get<1>(c), std::get<2>(c)});
                    ++b.associations;
                });
            for (const Phase &p : x.phases)
                for (const Tarif &t : p.tarifs) {
                    TarifLu r;
                    r.acte = id;
                    r.activite = x.code;
                    r.phase = p.code;
                    r.dateEffet = t.dateEffet;
                    for (const auto &[grille, prix] : t.prix) {
                        // The grid number is the index itself and must not be negative. Grid 3 on
                        // an empty row makes four slots, 0 to 2 keeping their default value.
                        if (static_cast<std::size_t>(grille) >= r.grilles.size())
                            r.grilles.resize(static_cast<std::size_t>(grille) + 1);
                        r.grilles[static_cast<std::size_t>(grille)] = prix;
                        grilleMax = std::max(grilleMax, grille);
                    }
                    m.tarifs.push_back(std::move(r));
                }
        }
    }
    // A modifier no label table names is still listed, with an empty label.
    for (const auto &r : m.modificateursActesDates)
        m.modificateurs.emplace(r.code, std::string());
    for (const auto &r : m.modificateursTarifs)
        m.modificateurs.emplace(r.code, std::string());

    // Every price row binds every grid column.
    m.nombreGrilles = std::max(m.nombreGrilles, static_cast<std::size_t>(grilleMax + 1));
    // Covers rows kept from the tables too: if grid 16 is the highest read, every row ends up with
    // at least 17 slots.
    for (TarifLu &t : m.tarifs)
        t.grilles.resize(m.nombreGrilles);
    return b;
}

} // namespace ccam::import::nx
