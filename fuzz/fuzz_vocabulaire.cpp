// The vocabulary table on any bytes. The first byte chooses whether bad
// lines are skipped; the rest is the file. Whatever it holds, what is kept is
// made of words: no empty key, one to six terms of one to four non-empty
// words each, all of it UTF-8.
#include "commun/Utf8.h"
#include "DossierTemporaire.h"
#include "Tsv.h"
#include "Verifie.h"
#include "Vocabulaire.h"

#include <cstdint>
#include <fstream>
#include <ostream>
#include <streambuf>
#include <string>
#include <string_view>

namespace {

using namespace ccam::import;

class Neant : public std::streambuf {
protected:
    int overflow(int c) override { return c; }
};

bool utf8Sain(std::string_view t)
{
    for (std::size_t i = 0; i < t.size();) {
        const std::size_t debut = i;
        if (ccam::utf8::lire(t, i) == 0xFFFD && i == debut + 1)
            return false;
    }
    return true;
}

bool mot(const std::string &m) { return !m.empty() && utf8Sain(m); }

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const bool ignorer = data[0] & 1;
    const std::string chemin = (dossierTemporaire("ccam-fuzz-vocabulaire") / "vocabulaire.txt").string();
    std::ofstream(chemin, std::ios::binary | std::ios::trunc)
        << std::string_view(reinterpret_cast<const char *>(data) + 1, size - 1);
    Neant neant;
    std::ostream journal(&neant);
    std::int64_t rejetees = 0, reparees = 0;
    try {
        const Vocabulaire v = lireVocabulaire(chemin, "vocabulaire.txt", ignorer, journal, rejetees, &reparees);
        for (const auto &[cle, cibles] : v) {
            CCAM_VERIFIE(mot(cle));
            CCAM_VERIFIE(!cibles.empty() && cibles.size() <= kCiblesParMot);
            for (const auto &terme : cibles) {
                CCAM_VERIFIE(!terme.empty() && terme.size() <= kMotsParCible);
                for (const std::string &m : terme)
                    CCAM_VERIFIE(mot(m));
            }
        }
        CCAM_VERIFIE(ignorer || (rejetees == 0 && reparees == 0));
    } catch (const EchecImport &) {
        CCAM_VERIFIE(!ignorer); // under ignorer only an unreadable file fails, and this one is readable
    }
    return 0;
}
