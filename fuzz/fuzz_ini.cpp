// The SESAM.ini reader on any bytes: the first line names the section and
// the key looked up (section, a tab, key), the rest is the file.
#include "FichierIni.h"
#include "Verifie.h"

#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string_view tout(reinterpret_cast<const char *>(data), size);
    const std::size_t fin = tout.find('\n');
    const std::string_view entete = fin == std::string_view::npos ? std::string_view("CCAM\tBase") : tout.substr(0, fin);
    const std::string_view contenu = fin == std::string_view::npos ? tout : tout.substr(fin + 1);
    const std::size_t tab = entete.find('\t');
    const std::string_view section = entete.substr(0, tab);
    const std::string_view cle = tab == std::string_view::npos ? std::string_view("Base") : entete.substr(tab + 1);

    const auto valeur = ccam::valeurIni(contenu, section, cle);
    // A value comes from a section that exists (blanks inside quotes are the value's own).
    if (valeur)
        CCAM_VERIFIE(ccam::sectionIni(contenu, section));
    // The first occurrence wins: text added at the end never changes the answer.
    const std::string plus = std::string(contenu) + "\n[" + std::string(section) + "]\n" + std::string(cle) + "=autre\n";
    if (valeur)
        CCAM_VERIFIE(ccam::valeurIni(plus, section, cle) == valeur);
    return 0;
}
