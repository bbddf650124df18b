#include "Approche.h"

#include <algorithm>
#include <tuple>

namespace ccam {

namespace {

bool debutDe(std::string_view texte, std::string_view debut)
{
    return texte.size() >= debut.size() && texte.compare(0, debut.size(), debut) == 0;
}

} // namespace

bool procheDUnDebut(std::string_view t, std::string_view v)
{
    std::size_t i = 0;
    while (i < t.size() && i < v.size() && t[i] == v[i])
        ++i;
    if (i == t.size())
        return true;
    const std::string_view resteT = t.substr(i + 1);
    if (i < v.size() && debutDe(v.substr(i + 1), resteT))
        return true; // replaced
    if (debutDe(v.substr(i), resteT))
        return true; // added to what was meant
    if (i < v.size() && debutDe(v.substr(i + 1), t.substr(i)))
        return true; // dropped from what was meant
    return i + 1 < t.size() && i + 1 < v.size() && t[i] == v[i + 1] && t[i + 1] == v[i] &&
           debutDe(v.substr(i + 2), t.substr(i + 2)); // swapped
}

std::vector<std::vector<std::string>> motsProches(const std::vector<MotCherche> &mots,
                                                  const std::vector<std::string> &connus)
{
    std::vector<std::vector<std::string>> out(mots.size());
    for (std::size_t i = 0; i < mots.size(); ++i) {
        const std::string &t = mots[i].plie;
        const std::size_t n = lettres(t);
        if (n < kLongueurApproche)
            continue;
        std::vector<std::pair<std::size_t, const std::string *>> trouves;
        for (const std::string &v : connus)
            // A cheap test first (t has 5 letters or more, so v 4): an edit
            // after the first letter keeps it; one on it leaves the next
            // letters in place (replaced), one place to the left (added), one
            // place to the right (dropped), or swaps the first two.
            if (v.size() + 1 >= t.size() &&
                (v[0] == t[0] || (v[1] == t[1] && v[2] == t[2]) || (v[0] == t[1] && v[1] == t[2]) ||
                 (v[1] == t[0] && v[2] == t[1]) || (v[0] == t[1] && v[1] == t[0])) &&
                !debutDe(v, t) && procheDUnDebut(t, v))
                trouves.emplace_back(v.size() > t.size() ? v.size() - t.size() : t.size() - v.size(), &v);
        std::sort(trouves.begin(), trouves.end(),
                  [](const auto &a, const auto &b) { return std::tie(a.first, *a.second) < std::tie(b.first, *b.second); });
        for (std::size_t k = 0; k < trouves.size() && k < kApprochesParMot; ++k)
            out[i].push_back(*trouves[k].second);
    }
    return out;
}

} // namespace ccam
