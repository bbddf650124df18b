/*
 * Fills an SQLite file from the in-memory model. One transaction creates the tables, then writes
 * the tree, the acts with their search rows, the prices and the reference lists, and last what is
 * computed from the finished full-text index. The Sql class owns the connection and its
 * statements, and turns a failed open, prepare or step into EchecImport. The model is changed on
 * the way (acts moved to added nodes, notes sorted, defaults filled in), so the steps depend on
 * their order. An act's id is its index in m.actes plus one, so that vector must keep its order
 * throughout.
 */
#include "Ecriture.h"

#include "../commun/Normalisation.h"
#include "../commun/Pliage.h"
#include "../commun/Mots.h"
#include "../commun/Racine.h"
#include "Index.h"
#include "../commun/Schema.h"
#include "Tsv.h"

#include <algorithm>
#include <set>
#include <sqlite3.h>

namespace ccam::import {

namespace {

// Statements handed out by preparer stay owned here: callers must not finalize them, and they die
// with the object.
class Sql {
public:
    explicit Sql(const std::string &chemin) : chemin_(chemin)
    {
        if (sqlite3_open_v2(chemin.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
            echec("ouverture de " + chemin);
    }
    ~Sql()
    {
        // Statements go before the connection, since sqlite3_close refuses to close while one is
        // still open.
        for (auto *s : requetes_)
            sqlite3_finalize(s);
        sqlite3_close(db_);
    }
    // Accepts several statements separated by semicolons; rows they return are dropped. An error
    // message quotes the first 60 bytes of the SQL.
    void executer(const std::string &sql)
    {
        if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
            echec(sql.substr(0, 60));
    }
    sqlite3_stmt *preparer(const std::string &sql)
    {
        sqlite3_stmt *s = nullptr;
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &s, nullptr) != SQLITE_OK)
            echec(sql.substr(0, 60));
        // Registered only once prepared, so the destructor finalizes it even if a later step
        // throws.
        requetes_.push_back(s);
        return s;
    }
    // Binds the values in order, runs the statement and resets it.
    template <class... V>
    void inserer(sqlite3_stmt *s, const V &...valeurs)
    {
        // SQLite numbers parameters from 1. The comma fold runs left to right, so the first value
        // gets 1, the second 2, and so on.
        int i = 0;
        (lier(s, ++i, valeurs), ...);
        // SQLITE_DONE alone counts as success, so this suits statements that return no row.
        if (sqlite3_step(s) != SQLITE_DONE)
            echec("insertion");
        // A reset keeps the bound values; the next call overwrites them, provided it passes as
        // many.
        sqlite3_reset(s);
    }
    void lier(sqlite3_stmt *s, int i, std::int64_t v) { sqlite3_bind_int64(s, i, v); }
    void lier(sqlite3_stmt *s, int i, int v) { sqlite3_bind_int64(s, i, v); }
    void lier(sqlite3_stmt *s, int i, const std::string &v)
    {
        // SQLITE_TRANSIENT makes SQLite copy the bytes, so the binding outlives a temporary
        // string. The length is in bytes, not characters.
        sqlite3_bind_text(s, i, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
    }
    void lier(sqlite3_stmt *s, int i, const std::optional<std::int64_t> &v)
    {
        // An absent value is stored as NULL, which keeps it distinct from 0.
        if (v)
            sqlite3_bind_int64(s, i, *v);
        else
            sqlite3_bind_null(s, i);
    }
    // Must be called right after the failing call, since sqlite3_errmsg describes the most recent
    // one. db_ is null when SQLite could not even allocate a connection.
    [[noreturn]] void echec(const std::string &quoi)
    {
        throw EchecImport("Erreur SQLite (" + quoi + ") en écrivant " + chemin_ + " : " +
                          (db_ ? sqlite3_errmsg(db_) : "base non ouverte"));
    }

private:
    std::string chemin_;
    sqlite3 *db_ = nullptr;
    std::vector<sqlite3_stmt *> requetes_;
};

// The set gives ascending order without duplicates: {4, 1} becomes "1|4", and an empty set an
// empty string.
std::string joindre(const std::set<int> &valeurs)
{
    std::string texte;
    for (int v : valeurs) {
        if (!texte.empty())
            texte += '|';
        texte += std::to_string(v);
    }
    return texte;
}

// One bit per value, for tests by mask: activities {1, 4} give 2 + 16 = 18, phase {0} gives 1.
// Values must lie between 0 and 62 for the mask to stay positive.
std::int64_t bits(const std::set<int> &valeurs)
{
    std::int64_t b = 0;
    for (int v : valeurs)
        b |= std::int64_t{1} << v;
    return b;
}

// "¶" marks a line break; the blanks before it go too.
std::string texteNote(const std::string &brut)
{
    std::string out;
    for (std::size_t i = 0; i < brut.size();) {
        // The mark is two bytes in UTF-8. At the last byte compare sees a shorter piece and
        // reports a difference, so nothing is read past the end.
        if (brut.compare(i, 2, "\xC2\xB6") == 0) {
            // Only spaces are dropped, so line breaks already written survive: "a  ¶¶b" becomes
            // "a", two line breaks, "b".
            while (!out.empty() && out.back() == ' ')
                out.pop_back();
            out += '\n';
            i += 2;
        } else {
            out += brut[i++];
        }
    }
    return out;
}

// Sorts the act's notes in place by type, notes of one type keeping their input order, then joins
// them with a blank line. The sort outlives the call: motsDesNotes, run afterwards, sees the same
// order.
std::string noteActe(ActeLu &a)
{
    std::stable_sort(a.notes.begin(), a.notes.end(),
                     [](const auto &x, const auto &y) { return x.first < y.first; });
    std::string texte;
    for (const auto &[type, note] : a.notes) {
        if (!texte.empty())
            texte += "\n\n";
        texte += texteNote(note);
    }
    return texte;
}

// Note types that describe the act itself (what it comprises, with or
// without, what is meant, examples, includes, free text, indication); the
// others name other acts or billing rules.
bool noteDecritLActe(std::int64_t type)
{
    return type == 2 || type == 3 || type == 4 || type == 5 || type == 8 || type == 9 || type == 13;
}

// Distinct folded words of the notes that describe the act, in order: the
// full-text column notes.
std::string motsDesNotes(const ActeLu &a)
{
    // A plain vector searched in sequence, as the words must keep the order of their first
    // appearance.
    std::vector<std::string> vus;
    std::string texte;
    for (const auto &[type, note] : a.notes) {
        if (!noteDecritLActe(type))
            continue;
        for (Mot &m : decouperMots(normaliser(note))) {
            if (m.plie.empty() || std::find(vus.begin(), vus.end(), m.plie) != vus.end())
                continue;
            // The word is appended before it is moved into vus, which leaves m.plie unspecified.
            texte += (texte.empty() ? "" : " ") + m.plie;
            vus.push_back(std::move(m.plie));
        }
    }
    return texte;
}

// Counts characters rather than bytes by skipping UTF-8 continuation bytes (10xxxxxx): "nœud"
// takes 5 bytes and gives 4.
std::int64_t longueurTexte(std::string_view utf8)
{
    return static_cast<std::int64_t>(std::count_if(
        utf8.begin(), utf8.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// Nodes that hold sub-chapters and acts: their acts move to an extra last
// child, since the dialog lists a node's acts only when it has no sub-chapter.
std::int64_t separerNoeudsMixtes(Modele &m)
{
    // Both sets are filled before any node is added, so the extra nodes are not themselves
    // examined.
    std::set<std::int64_t> avecEnfants, avecActes;
    for (const auto &[num, n] : m.noeuds)
        avecEnfants.insert(n.parent);
    for (const ActeLu &a : m.actes)
        if (a.noeud)
            avecActes.insert(*a.noeud);
    std::int64_t ajoutes = 0;
    for (std::int64_t num : avecActes) {
        if (!avecEnfants.count(num))
            continue;
        // The reference survives the emplace below because a map does not move its elements. at()
        // throws if an act names a node the tree lacks.
        const NoeudLu &mixte = m.noeuds.at(num);
        NoeudLu extra;
        // Derived from the parent's number, so the same input gives the same number. The offset
        // must exceed the real node numbers, or emplace would keep the existing node.
        extra.num = schema::decalageNoeudActes + num;
        extra.parent = num;
        extra.strate = "\x7F"; // after every real child
        extra.libelle = "Autres actes : " + mixte.libelle;
        extra.ajoute = true;
        m.noeuds.emplace(extra.num, extra);
        for (ActeLu &a : m.actes)
            if (a.noeud == num)
                a.noeud = extra.num;
        ++ajoutes;
    }
    return ajoutes;
}

} // namespace

// Takes the model by non-const reference because it completes it while writing. The caller can
// rely on the file being closed on return, when db leaves scope.
Bilan ecrireBase(Modele &m, const std::string &chemin, const std::string &version, const std::string &date)
{
    Bilan b;
    Sql db(chemin);
    // Without journal or sync, writing is faster but a crash can leave the file unusable, which
    // suits a file that replaces the output only once finished. The page size must be set before
    // the first table exists.
    db.executer("PRAGMA journal_mode = OFF; PRAGMA synchronous = OFF; PRAGMA page_size = 4096;");
    db.executer("PRAGMA application_id = " + std::to_string(schema::identifiant) + ";");
    db.executer("PRAGMA user_version = " + std::to_string(schema::version) + ";");
    // One transaction for all the inserts; otherwise each would be committed on its own.
    db.executer("BEGIN;");
    db.executer(schema::creation);
    // The table is built here because it has one price column per grid of the model: two grids add
    // g0 and g1, and two more placeholders to the insertion, six in all.
    std::string tarif = "CREATE TABLE tarif(acte INTEGER NOT NULL, activite INTEGER NOT NULL, phase INTEGER NOT NULL,"
                        " date_effet TEXT NOT NULL";
    std::string insertionTarif = "INSERT OR REPLACE INTO tarif VALUES(?, ?, ?, ?";
    for (std::size_t g = 0; g < m.nombreGrilles; ++g) {
        tarif += ", g" + std::to_string(g) + " INTEGER";
        insertionTarif += ", ?";
    }
    // WITHOUT ROWID stores the rows in key order, so an act's prices lie together.
    db.executer(tarif + ", PRIMARY KEY(acte, activite, phase, date_effet)) WITHOUT ROWID;");

    sqlite3_stmt *meta = db.preparer("INSERT INTO meta VALUES(?, ?)");
    db.inserer(meta, std::string("version"), version);
    db.inserer(meta, std::string("date"), date);

    // Must come before the nodes and the acts are written, as it adds to the first and changes the
    // node of the second.
    b.noeudsAjoutes = separerNoeudsMixtes(m);
    {
        // Siblings in the official order: that of their strate.
        std::map<std::int64_t, std::vector<const NoeudLu *>> fratries;
        for (const auto &[num, n] : m.noeuds)
            fratries[n.parent].push_back(&n);
        sqlite3_stmt *s = db.preparer("INSERT INTO noeud VALUES(?, ?, ?, ?, ?)");
        for (auto &[parent, enfants] : fratries) {
            // Equal strates fall back on the node number, so the order is the same from run to
            // run. The number written restarts at 1 under each parent.
            std::stable_sort(enfants.begin(), enfants.end(), [](const NoeudLu *x, const NoeudLu *y) {
                return x->strate != y->strate ? x->strate < y->strate : x->num < y->num;
            });
            std::int64_t ordre = 0;
            for (const NoeudLu *n : enfants)
                db.inserer(s, n->num, n->parent, ++ordre, n->libelle, n->note);
        }
        b.noeuds = static_cast<std::int64_t>(m.noeuds.size());
    }
    {
        sqlite3_stmt *s = db.preparer("INSERT INTO acte VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        // The act's id serves as the full-text rowid, so a hit leads straight to its row in acte.
        sqlite3_stmt *fts = db.preparer("INSERT INTO acte_fts(rowid, texte, racines, notes) VALUES(?, ?, ?, ?)");
        // The indexed forms of the acts in force, what a lexical search ranks
        // on; their texts stay in acte alone.
        sqlite3_stmt *lexique = db.preparer("INSERT INTO acte_lexique VALUES(?, ?, ?, ?)");
        // The views point into the acts' own labels: m.actes must not be resized nor its labels
        // changed while they are in use.
        std::vector<std::string_view> libelles;
        for (const ActeLu &a : m.actes)
            libelles.push_back(a.libelleLong);
        // Built from the labels of all the acts, ended ones included, though only acts in force
        // are indexed below.
        const Indexeur indexeur(libelles);
        // Rank of each code, so that the search breaks its ties on a number.
        std::vector<std::size_t> parCode(m.actes.size());
        for (std::size_t i = 0; i < parCode.size(); ++i)
            parCode[i] = i;
        std::sort(parCode.begin(), parCode.end(),
                  [&](std::size_t x, std::size_t y) { return m.actes[x].code < m.actes[y].code; });
        std::vector<std::int64_t> ordreCode(m.actes.size());
        // Inverts the sorted list: for codes C, A, B, parCode is 1, 2, 0 and ordreCode becomes 2,
        // 0, 1.
        for (std::size_t r = 0; r < parCode.size(); ++r)
            ordreCode[parCode[r]] = static_cast<std::int64_t>(r);
        for (std::size_t i = 0; i < m.actes.size(); ++i) {
            ActeLu &a = m.actes[i];
            const auto id = static_cast<std::int64_t>(i + 1);
            // An act the data gives no activity or phase for still passes the
            // default filters: activity 1, phase 0.
            if (a.activites.empty())
                a.activites.insert(1);
            if (a.phases.empty())
                a.phases.insert(0);
            b.notes += static_cast<std::int64_t>(a.notes.size());
            // Activities and phases are stored twice, as text and as a mask. The rank is written
            // only with a node, as it means nothing without one.
            db.inserer(s, id, a.code, a.libelleCourt, a.libelleLong, plier(normaliser(a.libelleLong)), a.type, a.actif ? 1 : 0,
                       a.srt ? 1 : 0, a.noeud, a.noeud ? std::optional<std::int64_t>(a.rang) : std::nullopt,
                       joindre(a.activites), joindre(a.phases), bits(a.activites), bits(a.phases), noteActe(a));
            // Ended acts keep their row in acte but get none in the search tables, so a full-text
            // search cannot return them.
            if (a.actif) {
                const IndexLibelle index = indexeur.indexer(a.libelleLong);
                const std::string notes = motsDesNotes(a);
                db.inserer(fts, id, index.texte, index.racines, notes);
                db.inserer(lexique, id, index.positions, longueurTexte(a.libelleLong), ordreCode[i]);
            }
            ++b.actes;
            b.actesTermines += a.actif ? 0 : 1;
            b.actesSansNoeud += a.actif && !a.noeud ? 1 : 0;
        }
    }
    {
        sqlite3_stmt *s = db.preparer("INSERT INTO type_acte VALUES(?, ?)");
        db.inserer(s, 0, std::string("Acte isolé"));
        db.inserer(s, 1, std::string("Procédure"));
        db.inserer(s, 2, std::string("Acte complémentaire"));
        sqlite3_stmt *g = db.preparer("INSERT INTO grille VALUES(?, ?)");
        for (const auto &[num, libelle] : m.grilles)
            db.inserer(g, num, libelle);
    }
    {
        // Adds the parenthesis left open while the placeholders were being appended.
        sqlite3_stmt *s = db.preparer(insertionTarif + ")");
        for (const TarifLu &t : m.tarifs) {
            sqlite3_bind_int64(s, 1, t.acte);
            sqlite3_bind_int64(s, 2, t.activite);
            sqlite3_bind_int64(s, 3, t.phase);
            sqlite3_bind_text(s, 4, t.dateEffet.data(), static_cast<int>(t.dateEffet.size()), SQLITE_TRANSIENT);
            // Bound by hand because the number of grids is known only at run time: grid 0 is
            // parameter 5, grid 3 parameter 8. A row must bring one value per grid, since bindings
            // survive the reset and a missing one would repeat the previous row's price.
            for (std::size_t g = 0; g < t.grilles.size(); ++g)
                db.lier(s, static_cast<int>(5 + g), t.grilles[g]);
            if (sqlite3_step(s) != SQLITE_DONE)
                db.echec("insertion d'un tarif");
            sqlite3_reset(s);
            // Counts the rows read, so one that replaces an earlier price for the same key counts
            // as well.
            ++b.tarifs;
        }
    }
    {
        sqlite3_stmt *s = db.preparer("INSERT OR REPLACE INTO regroupement VALUES(?, ?, ?, ?)");
        for (const auto &r : m.regroupements)
            db.inserer(s, r.acte, r.activite, r.debut, r.code);
        b.regroupements = static_cast<std::int64_t>(m.regroupements.size());
        sqlite3_stmt *l = db.preparer("INSERT INTO libelle_regroupement VALUES(?, ?)");
        for (const auto &[code, libelle] : m.libellesRegroupements)
            db.inserer(l, code, libelle);
    }
    {
        sqlite3_stmt *s = db.preparer("INSERT INTO modificateur VALUES(?, ?)");
        for (const auto &[code, libelle] : m.modificateurs)
            db.inserer(s, code, libelle);
        b.modificateurs = static_cast<std::int64_t>(m.modificateurs.size());
        sqlite3_stmt *t = db.preparer("INSERT INTO modificateur_tarif VALUES(?, ?, ?, ?, ?, ?)");
        for (const auto &r : m.modificateursTarifs)
            db.inserer(t, r.grille, r.code, r.debut, r.fin, r.forfait, r.coefficient);
        b.tarifsModificateurs = static_cast<std::int64_t>(m.modificateursTarifs.size());
        sqlite3_stmt *a = db.preparer("INSERT INTO modificateur_acte(acte, activite, code) VALUES(?, ?, ?)");
        for (const auto &[acte, activite, code] : m.modificateursActes)
            db.inserer(a, acte, activite, code);
        // Run after the undated rows, so that a dated one wins where the table's key makes them
        // collide.
        sqlite3_stmt *ad = db.preparer("INSERT OR REPLACE INTO modificateur_acte VALUES(?, ?, ?, ?, ?)");
        for (const auto &r : m.modificateursActesDates)
            db.inserer(ad, r.acte, r.activite, r.code, r.debut, r.fin);
        sqlite3_stmt *x = db.preparer("INSERT INTO association VALUES(?, ?, ?, ?, ?, ?, ?)");
        for (const auto &r : m.associations)
            db.inserer(x, r.acte, r.activite, r.associe, r.debut, r.fin, r.activiteAssociee, r.regle);
        sqlite3_stmt *c = db.preparer("INSERT INTO classe_executant VALUES(?, ?, ?, ?, ?)");
        for (const auto &r : m.classesExecutants)
            db.inserer(c, r.acte, r.activite, r.classe, r.debut, r.fin);
    }
    {
        // Without a table of their own, anaesthetists (02) are given the acts
        // that have an anaesthesia activity (4).
        constexpr std::int64_t kAnesthesie = 2;
        // Applies only when the model lists no act for any specialty, and must precede the
        // computation of restreintes. An act at index 6 with activities 1 and 4 gives the pair (2,
        // 7).
        if (m.specialitesActes.empty() && m.specialites.count(kAnesthesie))
            for (std::size_t i = 0; i < m.actes.size(); ++i)
                if (m.actes[i].activites.count(4))
                    m.specialitesActes.emplace(kAnesthesie, static_cast<std::int64_t>(i + 1));
        // Specialties with at least one act listed; the others are written with 0, meaning no
        // limit.
        std::set<std::int64_t> restreintes;
        for (const auto &[specialite, acte] : m.specialitesActes)
            restreintes.insert(specialite);
        sqlite3_stmt *s = db.preparer("INSERT INTO specialite VALUES(?, ?, ?)");
        for (const auto &[num, libelle] : m.specialites)
            db.inserer(s, num, libelle, restreintes.count(num) ? 1 : 0);
        sqlite3_stmt *a = db.preparer("INSERT INTO specialite_acte VALUES(?, ?)");
        for (const auto &[specialite, acte] : m.specialitesActes)
            db.inserer(a, specialite, acte);
        b.specialites = static_cast<std::int64_t>(m.specialites.size());
        b.specialitesRestreintes = static_cast<std::int64_t>(restreintes.size());
    }
    {
        sqlite3_stmt *s = db.preparer("INSERT OR IGNORE INTO dico VALUES(?, ?, ?, ?, ?, ?, ?)");
        // One counter per dictionary and parent, starting at 1. An entry the table ignores as a
        // duplicate still uses up its number.
        std::map<std::pair<std::string, std::string>, std::int64_t> ordres;
        for (const EntreeDico &e : m.dico)
            db.inserer(s, e.dico, e.cle, e.parent, ++ordres[{e.dico, e.parent}], e.libelle, e.commentaire, e.action);
        b.entreesDictionnaires = static_cast<std::int64_t>(m.dico.size());
    }
    {
        // Each key under its folded form and under its root ("~" first), so
        // that an inflected form typed finds it too.
        sqlite3_stmt *s = db.preparer("INSERT INTO vocabulaire VALUES(?, ?)");
        // Words of a term are joined by a space and terms by "|": the targets {a, b} and {c}
        // become "a b|c".
        for (const auto &[cle, cibles] : m.vocabulaire) {
            std::string texte;
            for (const auto &c : cibles) {
                if (!texte.empty())
                    texte += '|';
                for (std::size_t i = 0; i < c.size(); ++i)
                    texte += (i ? " " : "") + c[i];
            }
            db.inserer(s, cle, texte);
            // The "~" also lets the mot_connu query below leave roots out of the known words.
            db.inserer(s, "~" + racine(cle), texte);
        }
    }
    // FTS5 command that merges the index into a single structure; it pays off only after the last
    // insertion.
    db.executer("INSERT INTO acte_fts(acte_fts) VALUES('optimize');");
    // The words the typing-error fallback corrects to: those of the index and the vocabulary keys.
    db.executer("CREATE VIRTUAL TABLE temp.acte_fts_mots USING fts5vocab(main, acte_fts, 'col');"
                "INSERT INTO mot_connu SELECT term FROM temp.acte_fts_mots WHERE col = 'texte'"
                " UNION SELECT mot FROM vocabulaire WHERE substr(mot, 1, 1) <> '~';");
    // Vocabulary terms one of whose words begins no word of any label: they can find nothing.
    {
        // Prefix search by range: the upper bound is the word followed by the highest Unicode
        // character, so "gen" finds "genou". The parameter appears twice but is bound once.
        sqlite3_stmt *s = db.preparer("SELECT 1 FROM temp.acte_fts_mots WHERE col = 'texte' AND term >= ?1"
                                      " AND term < ?1 || char(1114111) LIMIT 1");
        std::set<std::vector<std::string>> vus;
        for (const auto &[cle, cibles] : m.vocabulaire)
            for (const auto &c : cibles) {
                // The same term can be listed under several keys; it is checked and counted the
                // first time only.
                if (!vus.insert(c).second)
                    continue;
                bool vide = false;
                for (const std::string &mot : c) {
                    db.lier(s, 1, mot);
                    const int rc = sqlite3_step(s);
                    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
                        db.echec("mots des termes du vocabulaire");
                    // No row means that no indexed label word starts with this one; a single such
                    // word is enough to mark the whole term.
                    vide = vide || rc != SQLITE_ROW;
                    // Also needed after the last word: a SELECT left open would make the DROP
                    // TABLE below fail.
                    sqlite3_reset(s);
                }
                b.termesSansLibelle += vide ? 1 : 0;
            }
    }
    db.executer("DROP TABLE temp.acte_fts_mots;");
    db.executer("COMMIT;");
    db.executer("ANALYZE;");
    // VACUUM cannot run inside a transaction or while a statement is active, hence its place after
    // COMMIT, with the statements all reset.
    db.executer("VACUUM;");
    return b;
}

} // namespace ccam::import
