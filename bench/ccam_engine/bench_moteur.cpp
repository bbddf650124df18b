// Our engine against the bare SQLite queries a caller would write by hand.
#include "Mesure.h"
#include "ccam_K4.h"
#include "commun/Pliage.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <stdexcept>
#include <vector>

namespace {

// Times the engine's C entry points against plain SQLite queries on the same data: an open, label
// lookup and close; a page of nine acts; and a three-word search. In each iteration one lambda
// runs the engine and a second runs the baseline, each under its own clock, and both clocks go to
// mesure::rapporter. The engine calls pass no handle, so the open connection is state the engine
// holds, and a connecter must be matched by DeConnection_CCAM_K4. Banc pairs them for the two
// benchmarks that keep a connection open; the first one does it by hand inside its loop.
std::string ini() { return (mesure::dossierBuild() / "real" / "SESAM.ini").string(); }

sqlite3 *ouvrir()
{
    sqlite3 *db = nullptr;
    // Read-only, and without SQLite's own locking, so a connection from here must not be used by
    // two threads at once.
    if (sqlite3_open_v2(mesure::baseReelle().c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr) !=
        SQLITE_OK)
        throw std::runtime_error("ouverture");
    return db;
}

// The caller owns the statement and must finalize it before closing db. An SQL error becomes an
// exception carrying SQLite's message.
sqlite3_stmt *preparer(sqlite3 *db, const char *sql)
{
    sqlite3_stmt *s = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(db));
    return s;
}

// SQLITE_TRANSIENT makes SQLite copy the bytes, so callers may pass a temporary such as a folded
// label. Parameter numbers start at 1.
void lier(sqlite3_stmt *s, int i, const std::string &v) { sqlite3_bind_text(s, i, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT); }

std::vector<std::string> codes()
{
    sqlite3 *db = ouvrir();
    // Keeps the ids divisible by 97 (97, 194, 291...), a thin sample spread over the table instead
    // of its first rows.
    sqlite3_stmt *s = preparer(db, "SELECT code FROM acte WHERE id % 97 = 0");
    std::vector<std::string> out;
    while (sqlite3_step(s) == SQLITE_ROW)
        out.emplace_back(reinterpret_cast<const char *>(sqlite3_column_text(s, 0)));
    sqlite3_finalize(s);
    sqlite3_close(db);
    return out;
}

int32_t connecter()
{
    // A named, writable string, because the engine takes a non-const char pointer. Callers treat a
    // result above 0 as an open connection.
    std::string chemin = ini();
    return Connection_CCAM_K4(0, 1, 0, chemin.data());
}

// An open engine and, beside it, a bare connection to the same file with the
// baseline statement prepared once; both closed when it goes.
struct Banc {
    explicit Banc(const char *sql) : ouvert(connecter() > 0), db(ouvrir()), s(preparer(db, sql)) {}
    ~Banc()
    {
        // The statement goes first: sqlite3_close refuses to close a connection that still has an
        // unfinalized statement.
        sqlite3_finalize(s);
        sqlite3_close(db);
        DeConnection_CCAM_K4();
    }
    // A copy would finalize the same statement and close the same connection twice.
    Banc(const Banc &) = delete;
    Banc &operator=(const Banc &) = delete;
    bool ouvert;
    // Must stay declared before s: members are initialised in declaration order, and preparing s
    // uses db.
    sqlite3 *db;
    sqlite3_stmt *s;
};

// What every public method of the control costs the engine: open, one lookup, close.
void BM_OuvertureLibelleFermeture(benchmark::State &state)
{
    if (!mesure::donneesPresentes(state))
        return;
    const std::vector<std::string> liste = codes();
    mesure::Chrono nous, base;
    std::size_t i = 0;
    for (auto _ : state) {
        // A fresh copy per iteration, wrapping round at the end of the sample; both sides look up
        // this same code.
        std::string code = liste[i++ % liste.size()];
        nous.mesurer([&] {
            CCAM_STR libelle = ccam_str_new(nullptr, 0);
            // The lookup runs only if the connection opened, and anything but 1 counts as a
            // failure.
            if (connecter() <= 0 || Libelle_CCAM_K4(code.data(), &libelle) != 1)
                state.SkipWithError("Libelle_CCAM_K4 a échoué");
            DeConnection_CCAM_K4();
            benchmark::DoNotOptimize(libelle);
            ccam_str_free(libelle);
        });
        base.mesurer([&] {
            // The baseline also opens, prepares and closes each time, so that both sides pay for a
            // cold start.
            sqlite3 *db = ouvrir();
            sqlite3_stmt *s = preparer(db, "SELECT libelle_court FROM acte WHERE code = ?1");
            lier(s, 1, code);
            if (sqlite3_step(s) != SQLITE_ROW)
                state.SkipWithError("requête de référence vide");
            // Copies the text out, since SQLite's pointer dies with the statement.
            std::string libelle(reinterpret_cast<const char *>(sqlite3_column_text(s, 0)));
            benchmark::DoNotOptimize(libelle);
            sqlite3_finalize(s);
            sqlite3_close(db);
        });
    }
    mesure::rapporter(state, nous, base);
}
BENCHMARK(BM_OuvertureLibelleFermeture);

// One page of 9 acts after a position, on an open connection, against the
// bare indexed range query prepared once.
void BM_PageParPas(benchmark::State &state)
{
    if (!mesure::donneesPresentes(state))
        return;
    // The strict lower bound starts the page after the position, and code settles the order of
    // acts whose folded labels are equal.
    Banc banc("SELECT code, libelle_long FROM acte WHERE actif = 1 AND libelle_plie > ?1"
              " AND libelle_plie < ?2 ORDER BY libelle_plie, code LIMIT 9");
    if (!banc.ouvert)
        return state.SkipWithError("connexion");
    sqlite3 *db = banc.db;
    sqlite3_stmt *s = banc.s;
    // Positions: the labels of the acts beginning with E, each a page start.
    std::vector<std::string> positions;
    {
        sqlite3_stmt *p = preparer(db, "SELECT libelle_long FROM acte WHERE actif = 1 AND libelle_plie >= 'E'"
                                       " AND libelle_plie < 'F' ORDER BY libelle_plie LIMIT 400");
        while (sqlite3_step(p) == SQLITE_ROW)
            positions.emplace_back(reinterpret_cast<const char *>(sqlite3_column_text(p, 0)));
        sqlite3_finalize(p);
    }
    // The four bytes after E are the UTF-8 form of U+10FFFF, the highest code point, so the upper
    // bound lies above the labels that begin with E.
    const std::string debut = "E", fin = "E\xF4\x8F\xBF\xBF";
    mesure::Chrono nous, base;
    std::size_t i = 0;
    for (auto _ : state) {
        std::string position = positions[i++ % positions.size()];
        nous.mesurer([&] {
            std::string d = debut, ph = "0|1|2|3", ac = "1|2|3|4|5";
            CCAM_ARRAY *a = ccam_array_new(sizeof(EnregistrementCCAM3));
            benchmark::DoNotOptimize(RechercheCodeParPas_CCAM_K4(d.data(), &a, 0, ph.data(), ac.data(), position.data(), 9));
            ccam_array_free(a);
        });
        base.mesurer([&] {
            // The engine receives the raw label, so the baseline folds it inside its own clock
            // before comparing it with libelle_plie.
            lier(s, 1, ccam::plier(position));
            lier(s, 2, fin);
            std::vector<std::pair<std::string, std::string>> page;
            while (sqlite3_step(s) == SQLITE_ROW)
                page.emplace_back(reinterpret_cast<const char *>(sqlite3_column_text(s, 0)),
                                  reinterpret_cast<const char *>(sqlite3_column_text(s, 1)));
            // SQLite rejects new bindings on a statement that has been stepped and not reset; the
            // next iteration needs this.
            sqlite3_reset(s);
            benchmark::DoNotOptimize(page);
        });
    }
    mesure::rapporter(state, nous, base);
}
BENCHMARK(BM_PageParPas);

// A three-term lexical search against the substring match of the peers.
void BM_RechercheLexicale(benchmark::State &state)
{
    if (!mesure::donneesPresentes(state))
        return;
    Banc banc("SELECT code, libelle_long FROM acte WHERE libelle_long LIKE ?1"
              " AND libelle_long LIKE ?2 AND libelle_long LIKE ?3");
    if (!banc.ouvert)
        return state.SkipWithError("connexion");
    sqlite3_stmt *s = banc.s;
    const std::vector<std::array<std::string, 3>> requetes = {
        {"echo", "doppler", "art"}, {"biopsie", "foie", "guidage"}, {"exérèse", "tumeur", "crani"},
        {"radio", "thorax", "face"}, {"ablation", "matériel", "ostéo"}};
    mesure::Chrono nous, base;
    std::size_t i = 0;
    long trouves = 0, trouvesBase = 0;
    for (auto _ : state) {
        const auto &q = requetes[i++ % requetes.size()];
        nous.mesurer([&] {
            std::string t1 = q[0], t2 = q[1], t3 = q[2], ph = "0|1|2|3", ac = "1|2|3|4|5";
            CCAM_ARRAY *a = ccam_array_new(sizeof(EnregistrementCCAM3));
            trouves += RechercheCodeLexico_CCAM_K4(t1.data(), t2.data(), t3.data(), &a, 0, ph.data(), ac.data());
            ccam_array_free(a);
        });
        base.mesurer([&] {
            // Binds words 0 to 2 to parameters 1 to 3, so "echo" becomes "%echo%". SQLite's
            // built-in LIKE ignores case for ASCII letters only and does not match e with é, so
            // the two counts of acts found can differ.
            for (int k = 0; k < 3; ++k)
                lier(s, k + 1, "%" + q[static_cast<std::size_t>(k)] + "%");
            while (sqlite3_step(s) == SQLITE_ROW)
                ++trouvesBase;
            sqlite3_reset(s);
        });
    }
    mesure::rapporter(state, nous, base);
    // Average acts per timed run; the floor of 1 avoids dividing by zero if nothing ran.
    state.counters["actes_trouves"] = static_cast<double>(trouves) / static_cast<double>(std::max<long>(1, nous.fois));
    state.counters["actes_trouves_like"] =
        static_cast<double>(trouvesBase) / static_cast<double>(std::max<long>(1, base.fois));
    // Above 1 when the engine is faster: a baseline mean of 6 ms against 2 ms gives 3.
    state.counters["fois_plus_rapide"] = nous.moyenne() > 0 ? base.moyenne() / nous.moyenne() : 0.0;
}
BENCHMARK(BM_RechercheLexicale);

} // namespace

BENCHMARK_MAIN();
