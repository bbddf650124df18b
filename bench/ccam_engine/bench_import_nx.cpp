// Import of an NX file of the size of the whole CCAM (882,069 records, about
// 114 MB), synthesised at run time from the real excerpt: its reference tables
// once, then its acts over and over under new codes, their associations
// pointing at other synthesised acts. Timed: the whole import (parse and
// database writing), the parse alone, and reading the file line by line (the
// floor any import pays).
#include "Import.h"
#include "Mesure.h"
#include "NxFichier.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kEnregistrementsVises = 882069;

std::string codeSynthetique(std::size_t n)
{
    std::string code(1, 'X');
    code += std::to_string(n);
    code.insert(1, 6 - std::min<std::size_t>(6, code.size() - 1), '0');
    code.resize(13, ' ');
    return code;
}

// Writes the file and returns its path, or "" when the excerpt is absent.
std::string synthetiser(const fs::path &dossier)
{
    std::ifstream in(mesure::dossierDonnees() / "nx" / "CCAM_NX_v7500_extrait.txt", std::ios::binary);
    if (!in)
        return {};
    std::vector<std::string> tables, actes;
    std::string ligne;
    while (std::getline(in, ligne)) {
        if (ligne.size() < 3 || ligne.compare(0, 3, "999") == 0)
            continue; // a new trailer is written
        // The header and the reference tables (types below 100), then the acts.
        (ligne[0] == '0' ? tables : actes).push_back(ligne);
    }
    const std::string entete = tables.front();
    std::size_t actesParBloc = 0, activitesParBloc = 0, phasesParBloc = 0;
    for (const std::string &e : actes) {
        actesParBloc += e.compare(0, 7, "1010101") == 0;
        activitesParBloc += e.compare(0, 3, "201") == 0;
        phasesParBloc += e.compare(0, 7, "3010101") == 0;
    }
    const std::size_t blocs = (kEnregistrementsVises - tables.size() - 1) / actes.size();
    const std::size_t nombreActes = blocs * actesParBloc;

    const fs::path chemin = dossier / "CCAM_NX_synthese.txt";
    std::ofstream out(chemin, std::ios::binary);
    for (const std::string &t : tables)
        out << t << '\n';
    std::size_t acte = 0;
    for (std::size_t b = 0; b < blocs; ++b) {
        for (std::string e : actes) {
            if (e.compare(0, 7, "1010101") == 0) {
                e.replace(7, 13, codeSynthetique(acte));
                ++acte;
            } else if (e.compare(0, 3, "220") == 0) {
                for (int slot = 0; slot < 8; ++slot) {
                    const std::size_t o = 7 + static_cast<std::size_t>(slot) * 14;
                    if (e.compare(o, 13, std::string(13, ' ')) != 0)
                        e.replace(o, 13, codeSynthetique((acte + static_cast<std::size_t>(slot) * 7) % nombreActes));
                }
            }
            out << e << '\n';
        }
    }
    const std::size_t total = tables.size() + blocs * actes.size() + 1;
    char fin[160];
    std::snprintf(fin, sizeof fin, "999%.49s%010zu%06zu%06zu%06zu%06zu", entete.c_str() + 3, total, tables.size() - 1,
                  nombreActes, blocs * activitesParBloc, blocs * phasesParBloc);
    std::string trailer = fin;
    trailer.resize(128, ' ');
    out << trailer << '\n';
    return chemin.string();
}

void BM_ImportNxComplet(benchmark::State &state)
{
    std::string modele = (fs::temp_directory_path() / "ccam-bench-nx-XXXXXX").string();
    const fs::path dossier = ::mkdtemp(modele.data());
    const std::string fichier = synthetiser(dossier);
    if (fichier.empty()) {
        state.SkipWithError("extrait NX réel absent (../shared/data/nx)");
        fs::remove_all(dossier);
        return;
    }
    const double mo = static_cast<double>(fs::file_size(fichier)) / 1e6;
    mesure::Chrono import, analyse, lecture;
    std::size_t enregistrements = 0;
    double associations = 0; // written to the database, as the summary counts them
    for (auto _ : state) {
        import.mesurer([&] {
            std::ostringstream bilan, erreurs;
            ccam::import::Options o;
            o.nx = {fichier};
            o.sortie = (dossier / "ccam.db").string();
            if (ccam::import::importer(o, bilan, erreurs) != 0)
                state.SkipWithError(erreurs.str().c_str());
            const std::string texte = bilan.str();
            const std::size_t a = texte.find("  associations : ");
            associations = a == std::string::npos ? -1 : std::atof(texte.c_str() + a + 17);
        });
        analyse.mesurer([&] {
            std::ostringstream journal;
            const auto f = ccam::import::nx::lireFichier(fichier, {}, journal);
            enregistrements = static_cast<std::size_t>(f.enregistrements);
        });
        lecture.mesurer([&] {
            std::ifstream in(fichier, std::ios::binary);
            std::string ligne;
            std::size_t n = 0;
            while (std::getline(in, ligne))
                n += ligne.size();
            benchmark::DoNotOptimize(n);
        });
    }
    state.counters["enregistrements"] = static_cast<double>(enregistrements);
    state.counters["taille_Mo"] = mo;
    state.counters["associations"] = associations;
    state.counters["import_s"] = import.moyenne();
    state.counters["analyse_s"] = analyse.moyenne();
    state.counters["analyse_Mo_par_s"] = analyse.moyenne() > 0 ? mo / analyse.moyenne() : 0.0;
    state.counters["lecture_s"] = lecture.moyenne();
    state.counters["rapport"] = lecture.moyenne() > 0 ? import.moyenne() / lecture.moyenne() : 0.0;
    fs::remove_all(dossier);
}
BENCHMARK(BM_ImportNxComplet)->Iterations(3)->Unit(benchmark::kSecond);

} // namespace

BENCHMARK_MAIN();
