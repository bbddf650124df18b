/*
 * Strips French endings in a fixed order: plural, then one ending from a table, then a final e.
 * Each step goes through remplacer, which refuses a cut that leaves too short a stem.
 */
#include "Racine.h"

#include <array>
#include <utility>

namespace ccam {

namespace {

constexpr std::size_t kRacineMin = 3;

bool finit(const std::string &m, std::string_view fin)
{
    return m.size() >= fin.size() && std::string_view(m).substr(m.size() - fin.size()) == fin;
}

// Replaces the ending when what remains keeps the shortest root.
bool remplacer(std::string &m, std::string_view fin, std::string_view par)
{
    if (!finit(m, fin) || m.size() - fin.size() + par.size() < kRacineMin || m.size() - fin.size() < kRacineMin)
        return false;
    m.replace(m.size() - fin.size(), fin.size(), par);
    return true;
}

} // namespace

std::string racine(std::string_view motPlie)
{
    std::string m(motPlie);
    if (m.size() < 4)
        return m;
    for (char c : m)
        if (c < 'a' || c > 'z')
            return m;
    // "eaux" comes before "aux", which would turn -eaux into -eal.
    if (!remplacer(m, "eaux", "eau") && !remplacer(m, "aux", "al") && !remplacer(m, "s", ""))
        remplacer(m, "x", "");
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 9> finales = {{
        {"ienne", "i"}, {"ien", "i"}, {"ique", "i"}, {"euse", "eu"}, {"ive", "if"},
        {"elle", "el"}, {"enne", "en"}, {"onne", "on"}, {"ette", "et"},
    }};
    // A refused ending lets later ones try: in "chienne", "ienne" would leave 2 letters, so "enne"
    // applies and gives "chien", which is also the root of "chien".
    for (const auto &[fin, par] : finales)
        if (remplacer(m, fin, par))
            return m;
    if (remplacer(m, "e", ""))
        remplacer(m, "e", "");
    return m;
}

} // namespace ccam
