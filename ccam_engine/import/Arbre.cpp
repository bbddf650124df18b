#include "Arbre.h"

#include <algorithm>
#include <set>

namespace ccam::import {

std::vector<DefautArbre> defautsArbre(const std::map<std::int64_t, NoeudLu> &noeuds)
{
    // State of each node once walked: 1 reaches the root, 2 does not.
    std::map<std::int64_t, int> etat;
    std::vector<DefautArbre> defauts;
    for (const auto &entree : noeuds) {
        const std::int64_t depart = entree.first;
        std::vector<std::int64_t> chemin;
        std::map<std::int64_t, std::size_t> rang; // node -> index in chemin
        std::int64_t n = depart;
        int fin = 0;
        while (true) {
            if (const auto e = etat.find(n); e != etat.end()) {
                fin = e->second;
                break;
            }
            const auto it = noeuds.find(n);
            if (n == kRacine && it != noeuds.end()) {
                fin = 1;
                break;
            }
            if (it == noeuds.end()) {
                // The last node of the path names a parent the table lacks.
                const NoeudLu &orphelin = noeuds.at(chemin.back());
                defauts.push_back({orphelin.ligne, {orphelin.num},
                                   "nœud " + std::to_string(orphelin.num) + " orphelin : son parent " +
                                       std::to_string(n) + " est absent de arborescence.tsv"});
                fin = 2;
                break;
            }
            if (const auto r = rang.find(n); r != rang.end()) {
                std::vector<std::int64_t> boucle(chemin.begin() + static_cast<std::ptrdiff_t>(r->second), chemin.end());
                // Named from its node of the first line, for a stable message.
                const auto tete = std::min_element(boucle.begin(), boucle.end(), [&](std::int64_t a, std::int64_t b) {
                    return noeuds.at(a).ligne < noeuds.at(b).ligne;
                });
                std::rotate(boucle.begin(), tete, boucle.end());
                std::string texte;
                for (std::int64_t b : boucle)
                    texte += std::to_string(b) + " → ";
                texte += std::to_string(boucle.front());
                defauts.push_back({noeuds.at(boucle.front()).ligne, boucle,
                                   "boucle dans l'arborescence, chaque nœud parent du suivant : " + texte});
                fin = 2;
                break;
            }
            rang.emplace(n, chemin.size());
            chemin.push_back(n);
            n = it->second.parent;
        }
        for (std::int64_t c : chemin)
            etat[c] = fin;
    }
    std::sort(defauts.begin(), defauts.end(), [](const DefautArbre &a, const DefautArbre &b) { return a.ligne < b.ligne; });
    return defauts;
}

std::int64_t retirerSousArbres(std::map<std::int64_t, NoeudLu> &noeuds, const std::vector<DefautArbre> &defauts)
{
    std::set<std::int64_t> retires;
    for (const DefautArbre &d : defauts)
        retires.insert(d.noeuds.begin(), d.noeuds.end());
    // Below a removed node: the faults found every other node reaching the
    // root or a fault, so repeating until nothing changes ends.
    for (bool encore = true; encore;) {
        encore = false;
        for (const auto &[num, n] : noeuds)
            if (!retires.count(num) && retires.count(n.parent) && num != kRacine) {
                retires.insert(num);
                encore = true;
            }
    }
    for (std::int64_t r : retires)
        noeuds.erase(r);
    return static_cast<std::int64_t>(retires.size());
}

} // namespace ccam::import
