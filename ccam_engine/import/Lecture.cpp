/*
 * Fills the model from a folder of TSV tables. The reading functions go through Lecteur::table,
 * which opens a table and hands its rows one by one to a lambda. A lambda rejects its row by
 * throwing LigneInvalide; table then either ends the import with EchecImport or logs, counts and
 * goes on, as the options say. Acts are referred to by id, their index in m.actes plus 1, so
 * actes.tsv is read first and no act is added or removed afterwards. Nodes, modifiers and
 * specialties read early serve to check the references made by later tables.
 */
#include "Lecture.h"

#include "Arbre.h"
#include "Tsv.h"

#include <algorithm>

namespace ccam::import {

namespace {

// Keeps the policy on bad rows in one place, with the journal and the counters that record what
// was skipped. It holds references only, so the options, the journal and the model must outlive
// it.
class Lecteur {
public:
    Lecteur(const OptionsLecture &o, std::ostream &journal, Modele &m) : o_(o), journal_(journal), m_(m) {}

    // Runs ligne on every row of the table; a required table must exist.
    template <class F>
    void table(const std::string &nom, const std::vector<std::string> &colonnes, bool requise, F &&ligne)
    {
        // For an optional table the absence is only noted: the lambda does not run, and what the
        // table would have filled keeps its defaults.
        if (!tableExiste(o_.dossier, nom)) {
            if (requise)
                throw EchecImport("Table obligatoire absente : " + o_.dossier + "/" + nom);
            m_.tablesAbsentes.push_back(nom);
            return;
        }
        Tsv t(o_.dossier, nom, colonnes);
        t.reparerUtf8(o_.ignorerLignesInvalides);
        while (true) {
            // The try sits inside the loop so that a rejected row ends only its own turn and the
            // loop goes on to ask for another.
            try {
                if (!t.suivante())
                    break;
                // Logged before the row is interpreted, so a row that is repaired and then
                // rejected enters both counts.
                if (!t.reparation().empty()) {
                    journal_ << "texte réparé : " << t.ou() << ": " << t.reparation() << '\n';
                    ++m_.textesRepares;
                }
                ligne(t);
            } catch (const LigneInvalide &e) {
                const std::string message = t.ou() + ": " + e.what();
                if (!o_.ignorerLignesInvalides)
                    throw EchecImport(message);
                journal_ << "ligne ignorée : " << message << '\n';
                ++m_.lignesRejetees;
            }
        }
    }

    // Turns the code found in a column into an act id; subtract 1 to index m.actes. An unknown
    // code rejects the row that names it.
    std::int64_t acte(const Tsv &t, const std::string &colonne)
    {
        const std::string code(t.requis(colonne));
        const auto it = m_.idActe.find(code);
        if (it == m_.idActe.end())
            throw LigneInvalide("acte « " + code + " » absent de actes.tsv");
        return it->second;
    }

    // A fault found once the whole table is read, at the line given.
    void defaut(const std::string &table, std::int64_t ligne, const std::string &texte)
    {
        const std::string message = table + ":" + std::to_string(ligne) + ": " + texte;
        if (!o_.ignorerLignesInvalides)
            throw EchecImport(message);
        journal_ << "ligne ignorée : " << message << '\n';
        ++m_.lignesRejetees;
    }

    bool existe(const std::string &nom) const { return tableExiste(o_.dossier, nom); }

    // Compares dates as text, which follows the calendar only for a fixed-width form with the year
    // first. The initial empty string sorts before any date.
    void dateVue(const std::string &d) { m_.dateMax = std::max(m_.dateMax, d); }

private:
    const OptionsLecture &o_;
    std::ostream &journal_;
    Modele &m_;
};

// The range is tested on the 64-bit value, before the cast: 4294967297 narrowed first would become
// 1 and pass. Both bounds are allowed, so with max 9 the value 9 passes and 10 is rejected.
int chiffre(std::int64_t n, int max, const std::string &colonne)
{
    if (n < 0 || n > max)
        throw LigneInvalide("valeur " + std::to_string(n) + " hors limites dans « " + colonne + " »");
    return static_cast<int>(n);
}

void lireActes(Lecteur &l, Modele &m)
{
    l.table("actes.tsv", {"code", "libelle_court", "libelle_long", "type_acte", "date_debut", "date_fin"}, true,
            [&](Tsv &t) {
                ActeLu a;
                a.code = t.requis("code");
                // The length is counted in bytes: 13 pass, 14 do not.
                if (a.code.size() > 13 || a.code.find(' ') != std::string::npos)
                    throw LigneInvalide("code d'acte « " + a.code + " » invalide");
                if (m.idActe.count(a.code))
                    throw LigneInvalide("acte « " + a.code + " » en double");
                a.libelleCourt = t.champ("libelle_court");
                a.libelleLong = t.requis("libelle_long");
                a.type = entier(t.requis("type_acte"), "type_acte");
                l.dateVue(dateIso(t.requis("date_debut"), "date_debut"));
                // An end date is enough to make the act inactive. It is not compared with the
                // current day, so a date still to come counts too.
                a.actif = !dateIsoVide(t.champ("date_fin"), "date_fin").has_value();
                m.actes.push_back(std::move(a));
                // The code is read back from the vector because a has just been moved from. The
                // size after the push is the id: the first act sits at index 0 and gets id 1.
                m.idActe.emplace(m.actes.back().code, static_cast<std::int64_t>(m.actes.size()));
            });
}

void lireArbre(Lecteur &l, Modele &m)
{
    l.table("arborescence.tsv", {"noeud", "parent", "strate", "libelle"}, true, [&](Tsv &t) {
        NoeudLu n;
        n.num = entier(t.requis("noeud"), "noeud");
        n.parent = entier(t.requis("parent"), "parent");
        n.strate = t.requis("strate");
        n.libelle = t.requis("libelle");
        // Orphans and loops show only once all nodes are read, so the line is kept to report them
        // then.
        n.ligne = t.ligne();
        // The root hangs from nothing, whatever parent its row names.
        if (n.num == kRacine)
            n.parent = 0;
        if (n.num <= 0 || n.num >= 1000000)
            throw LigneInvalide("numéro de nœud " + std::to_string(n.num) + " hors limites");
        // emplace leaves an existing node untouched, so when bad rows are skipped the first row of
        // a number is the one kept.
        if (!m.noeuds.emplace(n.num, n).second)
            throw LigneInvalide("nœud " + std::to_string(n.num) + " en double");
    });
    // Skipped, an orphan or a loop takes the nodes below it along; the acts
    // placed there are then rows naming an absent node.
    const std::vector<DefautArbre> defauts = defautsArbre(m.noeuds);
    // If bad rows are fatal, the first fault ends the import here. Otherwise an orphan with four
    // nodes below it counts 1 in defaut, and removing the 5 nodes adds 5 - 1 = 4, for 5 rejected
    // rows in all.
    for (const DefautArbre &d : defauts)
        l.defaut("arborescence.tsv", d.ligne, d.message);
    // Each node removed is a row rejected: the faults were counted once each.
    m.lignesRejetees += retirerSousArbres(m.noeuds, defauts) - static_cast<std::int64_t>(defauts.size());
    l.table("actes_arborescence.tsv", {"code", "noeud", "rang"}, true, [&](Tsv &t) {
        ActeLu &a = m.actes[l.acte(t, "code") - 1];
        const std::int64_t noeud = entier(t.requis("noeud"), "noeud");
        // Tested once the faulty subtrees are gone, so an act cannot be attached to a removed
        // node.
        if (!m.noeuds.count(noeud))
            throw LigneInvalide("nœud " + std::to_string(noeud) + " absent de arborescence.tsv");
        a.noeud = noeud;
        a.rang = entier(t.requis("rang"), "rang");
    });
    l.table("notes_noeuds.tsv", {"noeud", "note"}, false, [&](Tsv &t) {
        const std::int64_t noeud = entier(t.requis("noeud"), "noeud");
        const auto it = m.noeuds.find(noeud);
        if (it == m.noeuds.end())
            throw LigneInvalide("nœud " + std::to_string(noeud) + " absent de arborescence.tsv");
        it->second.note = t.requis("note");
    });
}

void lireTarifs(Lecteur &l, Modele &m)
{
    l.table("grilles.tsv", {"grille", "libelle"}, false, [&](Tsv &t) {
        // Since C++17 the right side of an assignment is evaluated first, so if requis throws for
        // the label, no empty entry is left in the map. A number given twice keeps its last label.
        m.grilles[entier(t.requis("grille"), "grille")] = t.requis("libelle");
    });
    // Positions of the grid columns in the header, looked up on the first row and reused for the
    // following ones, hence declared outside the lambda. A table without rows leaves nombreGrilles
    // at 0.
    std::vector<std::size_t> colonnesGrilles;
    l.table("tarifs.tsv", {"code", "activite", "phase", "date_effet"}, false, [&](Tsv &t) {
        if (colonnesGrilles.empty()) {
            // grille_0 ... grille_N, in that order and without a gap
            for (std::size_t g = 0;; ++g) {
                const auto &e = t.entete();
                const auto it = std::find(e.begin(), e.end(), "grille_" + std::to_string(g));
                // The search stops at the first missing number: with grille_0, grille_1 and
                // grille_3, two columns are kept and grille_3 is ignored.
                if (it == e.end())
                    break;
                colonnesGrilles.push_back(static_cast<std::size_t>(it - e.begin()));
            }
            if (colonnesGrilles.empty())
                throw EchecImport("tarifs.tsv:1: aucune colonne grille_0, grille_1...");
            m.nombreGrilles = colonnesGrilles.size();
        }
        TarifLu tarif;
        tarif.acte = l.acte(t, "code");
        tarif.activite = chiffre(entier(t.requis("activite"), "activite"), 9, "activite");
        tarif.phase = chiffre(entier(t.requis("phase"), "phase"), 9, "phase");
        tarif.dateEffet = dateIso(t.requis("date_effet"), "date_effet");
        // Both columns are optional. Their dates are checked when present, so a malformed one can
        // reject the row, but they are not stored.
        for (const char *c : {"date_arrete", "date_jo"})
            if (std::find(t.entete().begin(), t.entete().end(), c) != t.entete().end())
                dateIsoVide(t.champ(c), c);
        // An empty cell becomes nullopt, which stays distinct from an amount of 0. Pushing it
        // anyway keeps the index in tarif.grilles equal to the grid number.
        for (std::size_t g = 0; g < colonnesGrilles.size(); ++g) {
            const std::string_view v = t.champ(colonnesGrilles[g]);
            tarif.grilles.push_back(v.empty() ? std::nullopt
                                              : std::optional<std::int64_t>(montant(v, "grille_" + std::to_string(g))));
        }
        // The fields are all parsed by now, so a rejected row leaves neither a date, a phase nor a
        // price behind. The uses of tarif must stay above the move, which empties it.
        l.dateVue(tarif.dateEffet);
        m.actes[tarif.acte - 1].phases.insert(static_cast<int>(tarif.phase));
        m.tarifs.push_back(std::move(tarif));
    });
}

void lireRegroupementsEtNotes(Lecteur &l, Modele &m)
{
    l.table("regroupements.tsv", {"code", "activite", "date_debut", "regroupement"}, false, [&](Tsv &t) {
        Modele::Regroupement r;
        r.acte = l.acte(t, "code");
        r.activite = chiffre(entier(t.requis("activite"), "activite"), 9, "activite");
        r.debut = dateIso(t.requis("date_debut"), "date_debut");
        r.code = t.requis("regroupement");
        m.actes[r.acte - 1].activites.insert(static_cast<int>(r.activite));
        m.regroupements.push_back(std::move(r));
    });
    l.table("libelles_regroupements.tsv", {"regroupement", "libelle"}, false, [&](Tsv &t) {
        m.libellesRegroupements[std::string(t.requis("regroupement"))] = t.requis("libelle");
    });
    l.table("notes.tsv", {"code", "date_debut", "type_note", "note"}, false, [&](Tsv &t) {
        const std::int64_t acte = l.acte(t, "code");
        // Checked but not kept: a bad date rejects the note, a good one is dropped.
        dateIso(t.requis("date_debut"), "date_debut");
        m.actes[acte - 1].notes.emplace_back(entier(t.requis("type_note"), "type_note"), std::string(t.requis("note")));
    });
    // Without this table every act counts as SRT.
    if (l.existe("actes_srt.tsv"))
        for (ActeLu &a : m.actes)
            a.srt = false;
    // Called even when the table is absent, so that its name reaches tablesAbsentes. When it
    // exists, the flags were cleared above and the acts listed get theirs back; a table without
    // rows therefore leaves no act marked.
    l.table("actes_srt.tsv", {"code"}, false, [&](Tsv &t) { m.actes[l.acte(t, "code") - 1].srt = true; });
}

void lireModificateurs(Lecteur &l, Modele &m)
{
    l.table("modificateurs.tsv", {"modificateur", "libelle"}, false, [&](Tsv &t) {
        m.modificateurs[std::string(t.requis("modificateur"))] = t.requis("libelle");
    });
    l.table("modificateurs_tarifs.tsv", {"grille", "modificateur", "date_debut", "date_fin", "forfait", "coefficient"},
            false, [&](Tsv &t) {
                ModificateurTarifLu r;
                r.grille = entier(t.requis("grille"), "grille");
                r.code = t.requis("modificateur");
                r.debut = dateIso(t.requis("date_debut"), "date_debut");
                r.fin = dateIsoVide(t.champ("date_fin"), "date_fin").value_or("");
                r.forfait = montant(t.requis("forfait"), "forfait");
                // No coefficient: the modifier multiplies by 1.
                const std::string_view c = t.champ("coefficient");
                // Coefficients are held in ten-thousandths: 10000 is 1, so 12500 is 1.25.
                r.coefficient = c.empty() ? 10000 : montant(c, "coefficient");
                m.modificateursTarifs.push_back(std::move(r));
            });
    l.table("modificateurs_actes.tsv", {"code", "activite", "modificateur"}, false, [&](Tsv &t) {
        const std::int64_t acte = l.acte(t, "code");
        const std::string code(t.requis("modificateur"));
        // Relies on modificateurs.tsv having been read above. If that optional table is absent,
        // the map is empty and every row here is rejected.
        if (!m.modificateurs.count(code))
            throw LigneInvalide("modificateur « " + code + " » absent de modificateurs.tsv");
        m.modificateursActes.emplace(acte, entier(t.requis("activite"), "activite"), code);
    });
    l.table("associations.tsv", {"code", "activite", "code_associe", "date_debut", "date_fin"}, false, [&](Tsv &t) {
        Modele::Association a;
        a.acte = l.acte(t, "code");
        a.activite = entier(t.requis("activite"), "activite");
        a.associe = l.acte(t, "code_associe");
        a.debut = dateIso(t.requis("date_debut"), "date_debut");
        a.fin = dateIsoVide(t.champ("date_fin"), "date_fin").value_or("");
        m.associations.push_back(std::move(a));
    });
}

void lireSpecialites(Lecteur &l, Modele &m)
{
    l.table("specialites.tsv", {"specialite", "libelle"}, false, [&](Tsv &t) {
        m.specialites[entier(t.requis("specialite"), "specialite")] = t.requis("libelle");
    });
    // Reads the specialty of a row and checks that it is declared, for the two tables below.
    const auto specialite = [&](const Tsv &t) {
        const std::int64_t s = entier(t.requis("specialite"), "specialite");
        if (!m.specialites.count(s))
            throw LigneInvalide("spécialité " + std::to_string(s) + " absente de specialites.tsv");
        return s;
    };
    l.table("specialites_actes.tsv", {"specialite", "code"}, false, [&](Tsv &t) {
        m.specialitesActes.emplace(specialite(t), l.acte(t, "code"));
    });
    l.table("specialites_chapitres.tsv", {"specialite", "noeud"}, false, [&](Tsv &t) {
        const std::int64_t s = specialite(t);
        const std::int64_t chapitre = entier(t.requis("noeud"), "noeud");
        if (!m.noeuds.count(chapitre))
            throw LigneInvalide("nœud " + std::to_string(chapitre) + " absent de arborescence.tsv");
        // Every act placed in the chapter's subtree.
        for (std::size_t i = 0; i < m.actes.size(); ++i) {
            // Climbs from the act's node through its parents. For an act in node 12 whose parent 3
            // is the chapter, the first turn moves from 12 to 3 and the second records the act. An
            // act without a node does not enter the loop.
            for (auto n = m.actes[i].noeud; n && *n > 0;) {
                // Compared before the root test below, so that a row naming the root itself takes
                // in the acts whose climb reaches it.
                if (*n == chapitre) {
                    m.specialitesActes.emplace(s, static_cast<std::int64_t>(i + 1));
                    break;
                }
                const auto it = m.noeuds.find(*n);
                // The root's own parent is not part of the tree.
                if (it == m.noeuds.end() || it->second.parent == *n || *n == kRacine)
                    break;
                n = it->second.parent;
            }
        }
    });
}

void lireDictionnaires(Lecteur &l, Modele &m)
{
    std::map<std::string, std::string> systemes;
    l.table("dico_topographie.tsv", {"systeme", "libelle_systeme", "topographie", "libelle"}, false, [&](Tsv &t) {
        const std::string systeme(t.requis("systeme"));
        // The first row naming a system creates its entry; a different libelle_systeme on a later
        // row is ignored.
        if (systemes.emplace(systeme, t.requis("libelle_systeme")).second)
            m.dico.push_back({"T", systeme, "", std::string(t.requis("libelle_systeme")), "", ""});
        m.dico.push_back({"T", std::string(t.requis("topographie")), systeme, std::string(t.requis("libelle")), "", ""});
    });

    // Nature > type (may be empty: then the grouped actions hang under the
    // nature) > grouped action (one action letter) > term.
    std::map<std::string, std::string> cles; // path -> key
    // One counter per parent, shared by all prefixes: if N1 first receives a type and then an
    // action group of its own, their keys are N1.T1 and N1.G2.
    std::map<std::string, int> enfants;      // parent key -> children so far
    // Returns the key of a path, adding its dictionary entry the first time the path is met. Later
    // rows with the same path reuse the key, and the label and comment of the first row stay. A
    // parent must get its key before its children, whose keys extend it.
    const auto cle = [&](const std::string &chemin, const std::string &parent, const std::string &prefixe,
                         const std::string &libelle, const std::string &commentaire, const std::string &action,
                         bool *cree) {
        const auto it = cles.find(chemin);
        if (it != cles.end()) {
            *cree = false;
            return it->second;
        }
        const std::string k = parent + prefixe + std::to_string(++enfants[parent]);
        cles.emplace(chemin, k);
        m.dico.push_back({"A", k, parent, libelle, commentaire, action});
        *cree = true;
        return k;
    };
    l.table("dico_action.tsv", {"action", "nature", "type", "action_regroupee", "libelle", "terme"}, false,
            [&](Tsv &t) {
                const std::string action(t.requis("action"));
                // The size is in bytes, so an accented letter, two bytes in UTF-8, is refused.
                if (action.size() != 1)
                    throw LigneInvalide("lettre d'action « " + action + " » invalide");
                const std::string nature(t.requis("nature"));
                const std::string type(t.champ("type"));
                const std::string regroupee(t.requis("action_regroupee"));
                const std::string terme(t.champ("terme"));
                bool cree = false;
                const std::string kNature = cle(nature, "", "N", nature, "", "", &cree);
                std::string parent = kNature;
                if (!type.empty())
                    parent = cle(nature + "\t" + type, kNature, ".T", type, "", "", &cree);
                // The letter is part of the path, so one group under two letters gives two
                // entries. An empty type leaves an empty field between two tabs, which keeps that
                // path apart from those with a type.
                const std::string kAction = cle(nature + "\t" + type + "\t" + regroupee + "\t" + action, parent, ".G",
                                                regroupee, std::string(t.champ("libelle")), action, &cree);
                // The first term under N1.T1.G1 gets the key N1.T1.G1.1; the same term repeated
                // there adds nothing.
                if (!terme.empty())
                    cle(nature + "\t" + type + "\t" + regroupee + "\t" + action + "\t" + terme, kAction, ".",
                        terme, "", action, &cree);
            });

    std::map<std::string, int> termes;
    l.table("dico_acces.tsv", {"acces", "mode_acces", "libelle", "terme"}, false, [&](Tsv &t) {
        const std::string acces(t.requis("acces"));
        if (acces.size() != 1)
            throw LigneInvalide("lettre d'accès « " + acces + " » invalide");
        // The first row of a letter creates its entry and supplies its texts; later rows only
        // contribute their terms.
        if (!termes.count(acces)) {
            termes[acces] = 0;
            m.dico.push_back({"M", acces, "", std::string(t.requis("mode_acces")), std::string(t.champ("libelle")), ""});
        }
        const std::string terme(t.champ("terme"));
        // Terms are not merged here as they are for actions: each row with a term takes the next
        // number, so letter A gives A1, then A2, even for equal terms.
        if (!terme.empty())
            m.dico.push_back({"M", acces + std::to_string(++termes[acces]), acces, terme, "", ""});
    });
}

} // namespace

// The order of the calls matters. The acts give the ids that the other tables look up, and the
// tree must be placed and cleared of its faults before lireSpecialites climbs it.
Modele lireTables(const OptionsLecture &options, std::ostream &journal)
{
    Modele m;
    Lecteur l(options, journal, m);
    lireActes(l, m);
    lireArbre(l, m);
    lireTarifs(l, m);
    lireRegroupementsEtNotes(l, m);
    lireModificateurs(l, m);
    lireSpecialites(l, m);
    lireDictionnaires(l, m);
    return m;
}

} // namespace ccam::import
