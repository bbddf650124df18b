/*
 * Looks up values and sections in INI text held in memory. Both public functions hand a visitor to
 * one line walker, which calls it for each section line and each key/value pair, and stops as soon
 * as it returns true. The walker passes views into the caller's text, and only the value finally
 * returned is copied.
 */
#include "FichierIni.h"

#include <cctype>

namespace ccam {

namespace {

std::string_view sansBlancs(std::string_view s)
{
    const auto blanc = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v'; };
    while (!s.empty() && blanc(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && blanc(s.back()))
        s.remove_suffix(1);
    return s;
}

bool memeNom(std::string_view a, std::string_view b)
{
    // Bytes are compared one by one; the cast keeps bytes above 127 from reaching tolower as
    // negative values, which is undefined.
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

} // namespace

namespace {

// Walks the lines; stops when visiter returns true.
template <class F>
void parcourir(std::string_view contenu, F &&visiter)
{
    if (contenu.substr(0, 3) == "\xEF\xBB\xBF")
        contenu.remove_prefix(3);
    std::string_view section;
    // Tells "no section yet" from a section named "[]": pairs above the first section line are
    // skipped.
    bool vue = false;
    while (!contenu.empty()) {
        const std::size_t fin = contenu.find('\n');
        std::string_view ligne = sansBlancs(contenu.substr(0, fin));
        contenu.remove_prefix(fin == std::string_view::npos ? contenu.size() : fin + 1);
        if (ligne.empty() || ligne.front() == ';' || ligne.front() == '#')
            continue;
        if (ligne.front() == '[') {
            const std::size_t ferme = ligne.find(']');
            if (ferme != std::string_view::npos) {
                section = sansBlancs(ligne.substr(1, ferme - 1));
                vue = true;
                if (visiter(section, std::string_view(), std::string_view(), false))
                    return;
            }
            // A '[' line without ']' is dropped even if it holds '=', and the previous section
            // stays current.
            continue;
        }
        // Only the first '=' splits, so "a=b=c" gives key "a" and value "b=c".
        const std::size_t egal = ligne.find('=');
        if (!vue || egal == std::string_view::npos)
            continue;
        std::string_view valeur = sansBlancs(ligne.substr(egal + 1));
        // Blanks inside the quotes survive, and a lone quote is kept.
        if (valeur.size() >= 2 && valeur.front() == '"' && valeur.back() == '"')
            valeur = valeur.substr(1, valeur.size() - 2);
        if (visiter(section, sansBlancs(ligne.substr(0, egal)), valeur, true))
            return;
    }
}

} // namespace

bool sectionIni(std::string_view contenu, std::string_view section)
{
    bool trouvee = false;
    parcourir(contenu, [&](std::string_view s, std::string_view, std::string_view, bool) {
        trouvee = memeNom(s, section);
        return trouvee;
    });
    return trouvee;
}

std::optional<std::string> valeurIni(std::string_view contenu, std::string_view section, std::string_view cle)
{
    std::optional<std::string> resultat;
    // A section that appears twice is searched in both places; a key with nothing after '=' gives
    // an empty string, not nullopt.
    parcourir(contenu, [&](std::string_view s, std::string_view k, std::string_view v, bool paire) {
        if (paire && memeNom(s, section) && memeNom(k, cle)) {
            resultat = std::string(v);
            return true;
        }
        return false;
    });
    return resultat;
}

} // namespace ccam
