// Import of the whole real table set, against reading the same files field
// by field (the floor any import pays), with the size of the database.
#include "Import.h"
#include "Mesure.h"

#include <fstream>
#include <sstream>
#include <unistd.h>

namespace {

void BM_ImportComplet(benchmark::State &state)
{
    if (!mesure::donneesPresentes(state))
        return;
    const std::filesystem::path tables = mesure::dossierDonnees() / "ccam";
    // The process id keeps two runs at the same time from writing one database.
    const std::filesystem::path sortie = std::filesystem::temp_directory_path() /
                                         ("ccam-bench-" + std::to_string(::getpid()) + ".db");
    mesure::Chrono nous, base;
    double taille = 0;
    for (auto _ : state) {
        nous.mesurer([&] {
            std::ostringstream bilan, erreurs;
            ccam::import::Options o;
            o.tables = tables.string();
            o.sortie = sortie.string();
            if (ccam::import::importer(o, bilan, erreurs) != 0)
                state.SkipWithError(erreurs.str().c_str());
        });
        // Size and removal stay outside both timers; the size has to be taken before the file
        // goes, and the removal lets the next iteration start with no database at that path.
        taille = static_cast<double>(std::filesystem::file_size(sortie));
        std::filesystem::remove(sortie);
        base.mesurer([&] {
            // Counts tabs, one fewer than the fields of a line: "a\tb\tc" adds 2.
            std::size_t champs = 0;
            for (const auto &f : std::filesystem::directory_iterator(tables)) {
                std::ifstream in(f.path());
                std::string ligne;
                while (std::getline(in, ligne))
                    for (char c : ligne)
                        champs += c == '\t';
            }
            // Nothing else reads the count, so without this the compiler could drop the counting
            // being timed.
            benchmark::DoNotOptimize(champs);
        });
    }
    // Means per iteration, in seconds where mesure::rapporter gives microseconds.
    state.counters["import_s"] = nous.moyenne();
    state.counters["lecture_s"] = base.moyenne();
    state.counters["rapport"] = base.moyenne() > 0 ? nous.moyenne() / base.moyenne() : 0.0;
    state.counters["taille_Mo"] = taille / (1024.0 * 1024.0);
}
// Three iterations, whatever they take; the library's own time column covers import, removal and
// reading together.
BENCHMARK(BM_ImportComplet)->Iterations(3)->Unit(benchmark::kSecond);

} // namespace

BENCHMARK_MAIN();
