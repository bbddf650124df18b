// The lexical search on the whole real CCAM: the two tables of everyday
// queries against a bare full-text query and the peers' substring match, the
// one-letter term against the previous prefix-only query and a bare
// full-text query, and long pasted terms against the widest one-word search,
// each timed in the same loop.
#include "Mesure.h"
#include "ccam_K4.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <stdexcept>
#include <vector>

namespace {

std::string ini() { return (mesure::dossierBuild() / "real" / "SESAM.ini").string(); }

struct Connexion {
    Connexion()
    {
        std::string chemin = ini();
        ouverte = Connection_CCAM_K4(0, 1, 0, chemin.data()) > 0;
        if (sqlite3_open_v2(mesure::baseReelle().c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr) !=
            SQLITE_OK)
            throw std::runtime_error("ouverture");
    }
    ~Connexion()
    {
        for (sqlite3_stmt *s : requetes)
            sqlite3_finalize(s);
        sqlite3_close(db);
        DeConnection_CCAM_K4();
    }
    Connexion(const Connexion &) = delete;
    Connexion &operator=(const Connexion &) = delete;
    sqlite3_stmt *preparer(const char *sql)
    {
        sqlite3_stmt *s = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(db));
        requetes.push_back(s);
        return s;
    }
    bool ouverte = false;
    sqlite3 *db = nullptr;
    std::vector<sqlite3_stmt *> requetes;
};

int32_t lexico(std::string t1, std::string t2 = "", std::string t3 = "")
{
    std::string ph = "0|1|2|3", ac = "1|2|3|4|5";
    CCAM_ARRAY *a = ccam_array_new(sizeof(EnregistrementCCAM3));
    const int32_t n = RechercheCodeLexico_CCAM_K4(t1.data(), t2.data(), t3.data(), &a, 0, ph.data(), ac.data());
    ccam_array_free(a);
    return n;
}

// Rows of a bare statement read as the engine reads them.
long lire(sqlite3_stmt *s)
{
    long n = 0;
    while (sqlite3_step(s) == SQLITE_ROW) {
        std::array<std::string, 3> ligne;
        for (int c = 0; c < 3 && c < sqlite3_column_count(s); ++c)
            ligne[static_cast<std::size_t>(c)] = reinterpret_cast<const char *>(sqlite3_column_text(s, c));
        benchmark::DoNotOptimize(ligne);
        ++n;
    }
    sqlite3_reset(s);
    return n;
}

void lier(sqlite3_stmt *s, int i, const std::string &v)
{
    sqlite3_bind_text(s, i, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
}

std::vector<std::string> requetesDeLaTable(const char *nom)
{
    std::ifstream f(std::filesystem::path(CCAM_BENCH_SOURCE_DIR) / "tests" / "ccam_engine" / nom);
    std::vector<std::string> out;
    for (std::string l; std::getline(f, l);) {
        if (l.empty() || l[0] == '#')
            continue;
        const std::size_t t1 = l.find('\t'), t2 = l.find('\t', t1 + 1);
        out.push_back(l.substr(t1 + 1, t2 - t1 - 1));
    }
    return out;
}

// A bare full-text query of the typed words: each a prefix of a label word, all required.
std::string requeteNue(const std::string &texte)
{
    std::string q, mot;
    const auto finir = [&] {
        if (!mot.empty())
            q += (q.empty() ? "\"" : " AND \"") + mot + "\"*";
        mot.clear();
    };
    for (char c : texte) {
        if (c == ' ' || c == '\'' || c == '-' || c == '"' || c == '(' || c == ')' || c == ',')
            finir();
        else
            mot += c;
    }
    finir();
    return q.empty() ? std::string("\"\"") : "texte : (" + q + ")";
}

double mediane(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Each iteration runs every query of a table once (0: the tuned table, 1:
// the held-out one): ours, a bare full-text query of its words reading the
// same columns, and the peers' LIKE '%query%'. Reported: the median and the
// largest of the queries' median times, the slowest single run, and the
// ratios of the medians to each baseline.
void BM_Requetes(benchmark::State &state)
{
    if (!mesure::donneesPresentes(state))
        return;
    const std::vector<std::string> requetes =
        requetesDeLaTable(state.range(0) == 0 ? "requetes_quotidiennes.tsv" : "requetes_reservees.tsv");
    if (requetes.empty())
        return state.SkipWithError("table des requêtes absente");
    Connexion c;
    if (!c.ouverte)
        return state.SkipWithError("connexion");
    sqlite3_stmt *like = c.preparer("SELECT code, libelle_long, libelle_court FROM acte WHERE actif = 1"
                                    " AND libelle_long LIKE ?1");
    sqlite3_stmt *fts = c.preparer("SELECT a.code, a.libelle_long, a.libelle_court FROM acte_fts f"
                                   " JOIN acte a ON a.id = f.rowid WHERE acte_fts MATCH ?1 AND a.actif = 1");
    std::vector<std::vector<double>> nous(requetes.size()), nue(requetes.size()), base(requetes.size());
    double pire = 0;
    for (auto _ : state) {
        for (std::size_t i = 0; i < requetes.size(); ++i) {
            mesure::Chrono a, b, f;
            a.mesurer([&] { benchmark::DoNotOptimize(lexico(requetes[i])); });
            f.mesurer([&] {
                lier(fts, 1, requeteNue(requetes[i]));
                benchmark::DoNotOptimize(lire(fts));
            });
            b.mesurer([&] {
                lier(like, 1, "%" + requetes[i] + "%");
                benchmark::DoNotOptimize(lire(like));
            });
            nous[i].push_back(a.total);
            nue[i].push_back(f.total);
            base[i].push_back(b.total);
            pire = std::max(pire, a.total);
        }
    }
    std::vector<double> mn, mf, mb;
    for (std::size_t i = 0; i < requetes.size(); ++i) {
        mn.push_back(mediane(nous[i]));
        mf.push_back(mediane(nue[i]));
        mb.push_back(mediane(base[i]));
    }
    state.counters["requetes"] = static_cast<double>(requetes.size());
    state.counters["mediane_us"] = mediane(mn) * 1e6;
    state.counters["max_mediane_us"] = *std::max_element(mn.begin(), mn.end()) * 1e6;
    state.counters["pire_us"] = pire * 1e6;
    state.counters["fts_mediane_us"] = mediane(mf) * 1e6;
    state.counters["like_mediane_us"] = mediane(mb) * 1e6;
    state.counters["rapport_fts"] = mediane(mf) > 0 ? mediane(mn) / mediane(mf) : 0.0;
    state.counters["rapport_like"] = mediane(mb) > 0 ? mediane(mn) / mediane(mb) : 0.0;
}
BENCHMARK(BM_Requetes)->DenseRange(0, 1)->Iterations(20)->Unit(benchmark::kMillisecond);

// What the engine did before for a term, whole: its prefix-only query in
// the order it gave (shortest label first), the codes padded, the records
// handed over in a caller's array.
int32_t avant(sqlite3_stmt *s)
{
    std::vector<std::array<std::string, 3>> lignes;
    while (sqlite3_step(s) == SQLITE_ROW) {
        std::array<std::string, 3> l;
        for (int c = 0; c < 3; ++c)
            l[static_cast<std::size_t>(c)] = reinterpret_cast<const char *>(sqlite3_column_text(s, c));
        l[0].resize(13, ' ');
        lignes.push_back(std::move(l));
    }
    sqlite3_reset(s);
    CCAM_ARRAY *a = ccam_array_new(sizeof(EnregistrementCCAM3));
    ccam_array_resize(a, static_cast<uint32_t>(lignes.size()));
    for (uint32_t i = 0; i < lignes.size(); ++i)
        for (uint32_t f = 0; f < 3; ++f)
            ccam_str_set(&ccam_array_fields(a, i)[f], lignes[i][f].data(), static_cast<uint32_t>(lignes[i][f].size()));
    const auto n = static_cast<int32_t>(a->count);
    ccam_array_free(a);
    return n;
}

// The widest one-letter terms ("a", "d", "p": 6,000 to 7,500 acts) against
// what the engine did before for them.
void BM_UneLettre(benchmark::State &state)
{
    if (!mesure::donneesPresentes(state))
        return;
    Connexion c;
    if (!c.ouverte)
        return state.SkipWithError("connexion");
    sqlite3_stmt *ancienne = c.preparer(
        "SELECT a.code, a.libelle_long, a.libelle_court FROM acte_fts f JOIN acte a ON a.id = f.rowid"
        " WHERE acte_fts MATCH ?1 AND a.actif = 1 AND (a.masque_activites & 62) <> 0"
        " AND (a.masque_phases & 15) <> 0 ORDER BY length(a.libelle_long), a.libelle_plie, a.code");
    sqlite3_stmt *nue = c.preparer("SELECT a.code, a.libelle_long, a.libelle_court FROM acte_fts f"
                                   " JOIN acte a ON a.id = f.rowid WHERE acte_fts MATCH ?1 AND a.actif = 1");
    const std::string lettre(1, "adp"[state.range(0)]);
    lier(ancienne, 1, "{texte} : \"" + lettre + "\"*");
    lier(nue, 1, "texte : \"" + lettre + "\"*");
    mesure::Chrono nous, base, fts;
    long n = 0, nb = 0;
    for (auto _ : state) {
        nous.mesurer([&] { n = lexico(lettre); });
        base.mesurer([&] { nb = avant(ancienne); });
        fts.mesurer([&] { benchmark::DoNotOptimize(lire(nue)); });
    }
    mesure::rapporter(state, nous, base);
    state.counters["fts_us"] = fts.moyenne() * 1e6;
    state.counters["rapport_fts"] = fts.moyenne() > 0 ? nous.moyenne() / fts.moyenne() : 0.0;
    state.counters["actes"] = static_cast<double>(n);
    state.counters["actes_avant"] = static_cast<double>(nb);
}
BENCHMARK(BM_UneLettre)->DenseRange(0, 2)->Unit(benchmark::kMillisecond); // a, d, p

std::string repeter(const std::vector<std::string> &mots, std::size_t octets)
{
    std::string t;
    for (std::size_t i = 0; t.size() < octets; ++i)
        t += mots[i % mots.size()] + " ";
    return t;
}

// Long pasted terms against the widest one-word search ("a"), in the same loop.
void BM_TermesLongs(benchmark::State &state)
{
    if (!mesure::donneesPresentes(state))
        return;
    Connexion c;
    if (!c.ouverte)
        return state.SkipWithError("connexion");
    // Single letters, vocabulary keys with the most terms, and long misspelled
    // words that trigger the typing-error fallback.
    const std::vector<std::string> lettres = {"b", "c", "e", "f", "g", "h", "i", "m", "n", "o", "p", "r", "s", "t"};
    const std::vector<std::string> cles = {"fibroscopie", "cerebral", "contraception", "pth", "ptg", "scanner",
                                           "echocardiographie", "ett", "infiltration", "gastroscopie"};
    const std::vector<std::string> fautes = {"echografie", "radiografie", "scanografie", "mamografie",
                                             "apendicectomie", "colposcopei", "hemoroidectomie", "amydalectomie",
                                             "cholecistectomie", "posthectommie", "detartarge", "coelioscpie"};
    std::vector<std::array<std::string, 3>> entrees;
    entrees.push_back({repeter({"a"}, 2048), "", ""});
    entrees.push_back({repeter(lettres, 3400), repeter(cles, 3400), repeter(fautes, 3400)});
    entrees.push_back({repeter(fautes, 3400), repeter({fautes.rbegin(), fautes.rend()}, 3400), repeter(cles, 3400)});
    entrees.push_back({repeter(cles, 3400), repeter({cles.rbegin(), cles.rend()}, 3400), repeter(lettres, 3400)});
    // 24 distinct one-letter words, the widest prefixes, none an article.
    entrees.push_back({"b c e f g h i m", "n o p r s t u v", "w x y z j k q 1"});
    // A pasted text of keys read around an article ("col du fémur"), 10 KB a box.
    entrees.push_back({repeter({"fracture du col"}, 10240), repeter({"col du fémur"}, 10240), ""});
    const auto &e = entrees[static_cast<std::size_t>(state.range(0))];
    mesure::Chrono nous, base;
    for (auto _ : state) {
        nous.mesurer([&] { benchmark::DoNotOptimize(lexico(e[0], e[1], e[2])); });
        base.mesurer([&] { benchmark::DoNotOptimize(lexico("a")); });
    }
    mesure::rapporter(state, nous, base);
    state.counters["octets"] = static_cast<double>(e[0].size() + e[1].size() + e[2].size());
}
BENCHMARK(BM_TermesLongs)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
