#include "Separateur.h"

#include <array>
#include <cstdlib>

namespace ccam {

std::string localeNumerique()
{
    for (const char *variable : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
        const char *valeur = std::getenv(variable);
        if (valeur != nullptr && *valeur != '\0')
            return valeur;
    }
    return "C";
}

namespace {

struct Regle {
    std::string_view langue;
    std::string_view territoire; // empty: every territory of the language
    char separateur;
};

// Exceptions by territory come before their language. Languages Qt 6.4 does
// not know (Occitan, Corsican...) read numbers as the C locale does, so they
// are left out.
constexpr std::array<Regle, 42> kRegles{{
    {"de", "CH", '.'}, {"de", "LI", '.'}, {"it", "CH", '.'}, {"fr", "CH", ','},
    {"en", "ZA", ','}, {"es", "MX", '.'}, {"es", "US", '.'}, {"pt", "", ','},
    {"fr", "", ','}, {"de", "", ','}, {"it", "", ','}, {"es", "", ','},
    {"nl", "", ','}, {"ca", "", ','}, {"eu", "", ','}, {"gl", "", ','},
    {"br", "", ','}, {"ro", "", ','},
    {"pl", "", ','}, {"cs", "", ','}, {"sk", "", ','}, {"sl", "", ','},
    {"hr", "", ','}, {"hu", "", ','}, {"fi", "", ','}, {"sv", "", ','},
    {"da", "", ','}, {"nb", "", ','}, {"nn", "", ','}, {"ru", "", ','},
    {"uk", "", ','}, {"el", "", ','}, {"tr", "", ','}, {"lt", "", ','},
    {"lv", "", ','}, {"et", "", ','}, {"bg", "", ','}, {"en", "", '.'},
    {"ja", "", '.'}, {"zh", "", '.'}, {"ko", "", '.'}, {"he", "", '.'},
}};

} // namespace

char separateurPourLocale(std::string_view locale)
{
    // language[_TERRITORY][.codeset][@modifier]
    const std::size_t finLangue = locale.find_first_of("_.@");
    const std::string_view langue = locale.substr(0, finLangue);
    std::string_view territoire;
    if (finLangue != std::string_view::npos && locale[finLangue] == '_') {
        territoire = locale.substr(finLangue + 1);
        territoire = territoire.substr(0, territoire.find_first_of(".@"));
    }
    for (const Regle &r : kRegles)
        if (r.langue == langue && (r.territoire.empty() || r.territoire == territoire))
            return r.separateur;
    return '.'; // C, POSIX and languages not listed read numbers as the C locale does
}

std::string ecrireMontant(std::int64_t valeur, char separateur)
{
    std::string signe;
    std::uint64_t absolu = static_cast<std::uint64_t>(valeur);
    if (valeur < 0) {
        signe = "-";
        absolu = 0 - absolu;
    }
    std::string entier = std::to_string(absolu / 10000);
    std::string decimales = std::to_string(absolu % 10000 + 10000).substr(1); // four digits
    while (decimales.size() > 2 && decimales.back() == '0')
        decimales.pop_back();
    return signe + entier + separateur + decimales;
}

} // namespace ccam
