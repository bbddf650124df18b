// NX files on any bytes, read, merged and written as a database. The first
// byte gives the options (bit 0: skip bad records, bit 1: --partial), the
// rest is cut at each byte 0x01 into up to three files, applied in the order
// of their numbers (a full file, then updates).
#include "DossierTemporaire.h"
#include "Ecriture.h"
#include "NxFichier.h"
#include "NxFusion.h"
#include "Tsv.h"
#include "Verifie.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <streambuf>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace ccam::import;

class Neant : public std::streambuf {
protected:
    int overflow(int c) override { return c; }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const fs::path &d = dossierTemporaire("ccam-fuzz-nx");
    const nx::Options options{(data[0] & 2) != 0, (data[0] & 1) != 0};
    std::string_view reste(reinterpret_cast<const char *>(data) + 1, size - 1);
    std::vector<std::string> chemins;
    for (int i = 0; i < 3 && reste.data() != nullptr; ++i) {
        const std::size_t fin = reste.find('\x01');
        chemins.push_back((d / ("nx" + std::to_string(i) + ".txt")).string());
        std::ofstream(chemins.back(), std::ios::binary | std::ios::trunc) << reste.substr(0, fin);
        reste = fin == std::string_view::npos ? std::string_view() : reste.substr(fin + 1);
    }
    Neant neant;
    std::ostream journal(&neant);
    try {
        std::vector<nx::Fichier> fichiers;
        for (const std::string &c : chemins)
            fichiers.push_back(nx::lireFichier(c, options, journal));
        for (const nx::Fichier &f : fichiers) {
            CCAM_VERIFIE(f.enregistrementsRejetes == 0 || options.ignorerEnregistrementsInvalides);
            CCAM_VERIFIE(f.actesRejetes <= f.enregistrementsRejetes);
            // Every grid kept is one the file knows: a stray digit cannot widen the price table.
            for (const nx::Acte &a : f.actes)
                for (const nx::Activite &ac : a.activites)
                    for (const nx::Phase &p : ac.phases)
                        for (const nx::Tarif &t : p.tarifs)
                            for (const auto &[grille, prix] : t.prix)
                                CCAM_VERIFIE(f.grilles.empty() ? grille >= 0 && grille <= nx::kGrilleMax
                                                               : f.grilles.count(grille) == 1);
        }
        Modele m;
        nx::appliquer(m, fichiers, false);
        const fs::path base = d / "ccam.db";
        fs::remove(base);
        ecrireBase(m, base.string(), "fuzz", "20240101");
    } catch (const EchecImport &) {
    }
    return 0;
}
