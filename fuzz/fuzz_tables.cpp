// The table reader and the database writing on any bytes. The input is the
// table set: its first byte chooses whether bad rows are skipped, the rest is
// cut at each byte 0x01 into the tables below, in this order (a part missing:
// the table is absent).
#include "Arbre.h"
#include "DossierTemporaire.h"
#include "Ecriture.h"
#include "Lecture.h"
#include "Tsv.h"
#include "Verifie.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <streambuf>
#include <string>
#include <string_view>

namespace {

namespace fs = std::filesystem;

const char *const kTables[] = {
    "actes.tsv",         "arborescence.tsv",         "actes_arborescence.tsv",   "tarifs.tsv",
    "regroupements.tsv", "notes.tsv",                "specialites.tsv",          "specialites_chapitres.tsv",
    "specialites_actes.tsv", "modificateurs.tsv",    "modificateurs_tarifs.tsv", "modificateurs_actes.tsv",
    "associations.tsv",  "actes_srt.tsv",            "notes_noeuds.tsv",         "grilles.tsv",
    "libelles_regroupements.tsv", "dico_topographie.tsv", "dico_action.tsv",     "dico_acces.tsv",
};

class Neant : public std::streambuf {
protected:
    int overflow(int c) override { return c; }
};

const fs::path &dossier() { return dossierTemporaire("ccam-fuzz-tables"); }

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const bool ignorer = data[0] & 1;
    std::string_view reste(reinterpret_cast<const char *>(data) + 1, size - 1);
    for (const char *nom : kTables) {
        const fs::path chemin = dossier() / nom;
        if (reste.data() == nullptr) {
            std::error_code ec;
            fs::remove(chemin, ec);
            continue;
        }
        const std::size_t fin = reste.find('\x01');
        std::ofstream(chemin, std::ios::binary | std::ios::trunc) << reste.substr(0, fin);
        reste = fin == std::string_view::npos ? std::string_view() : reste.substr(fin + 1);
    }
    Neant neant;
    std::ostream journal(&neant);
    try {
        ccam::import::Modele m = ccam::import::lireTables({dossier().string(), ignorer}, journal);
        // What is read hangs from the root, and every placed act sits in a node read.
        CCAM_VERIFIE(ccam::import::defautsArbre(m.noeuds).empty());
        for (const auto &a : m.actes)
            CCAM_VERIFIE(!a.noeud || m.noeuds.count(*a.noeud));
        CCAM_VERIFIE(m.idActe.size() == m.actes.size());
        // What was read is written whole, or the writing explains its refusal.
        const fs::path base = dossier() / "ccam.db";
        fs::remove(base);
        ccam::import::ecrireBase(m, base.string(), "fuzz", "20240101");
    } catch (const ccam::import::EchecImport &) {
    }
    return 0;
}
