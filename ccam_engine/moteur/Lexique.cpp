#include "Lexique.h"

#include "../commun/Pliage.h"
#include "../commun/Utf8.h"

namespace ccam {

namespace {

bool lettreOuChiffre(char32_t c)
{
    if (c < 0x80)
        return (c >= U'0' && c <= U'9') || (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z');
    if (c < 0xC0)
        return c == 0xAA || c == 0xB2 || c == 0xB3 || c == 0xB5 || c == 0xB9 || c == 0xBA ||
               (c >= 0xBC && c <= 0xBE);
    if (c < 0x2000)
        return c != 0xD7 && c != 0xF7 && !(c >= 0x300 && c <= 0x36F) && c != 0xFFFD;
    if (c < 0x2C00)
        return (c >= 0x2070 && c <= 0x2089) || (c >= 0x2150 && c <= 0x218F);
    if ((c >= 0x2E00 && c <= 0x2E7F) || (c >= 0x3000 && c <= 0x303F) || (c >= 0xFE10 && c <= 0xFE6F) ||
        (c >= 0xFF01 && c <= 0xFF0F) || (c >= 0xFF1A && c <= 0xFF20) || c == 0xFFFD)
        return false;
    return true;
}

} // namespace

std::string requeteLexicale(const std::vector<std::string_view> &termes)
{
    std::string requete;
    const auto ajouter = [&](const std::string &mot) {
        if (mot.empty())
            return;
        if (!requete.empty())
            requete += " AND ";
        // Quoted, so that no word is read as query syntax (AND, NEAR...).
        requete += '"' + mot + "\"*";
    };
    for (std::string_view terme : termes) {
        const std::string texte = deligaturer(terme);
        std::string mot;
        for (std::size_t pos = 0; pos < texte.size();) {
            const std::size_t debut = pos;
            if (lettreOuChiffre(utf8::lire(texte, pos))) {
                mot.append(texte, debut, pos - debut);
            } else {
                ajouter(mot);
                mot.clear();
            }
        }
        ajouter(mot);
    }
    return requete;
}

} // namespace ccam
