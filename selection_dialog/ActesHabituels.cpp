/*
 * Turns the stored acts into a short labelled list, and moves them ahead in search results.
 * Listing asks for the label before the filter and stops once full. Reordering ranks records by
 * store position, then refills just the places that first-stage records held.
 */
#include "ActesHabituels.h"

#include "AccesMoteurCCAM.h"
#include "ServiceActesFrequents.h"

#include <QHash>

#include <algorithm>

namespace ActesHabituels {

std::vector<ActeHabituel> lister(const std::vector<ActeFrequent> &stockes, const Libelle &libelleLong,
                                 const Filtre &passe, int maximum)
{
    std::vector<ActeHabituel> actes;
    if (maximum <= 0)
        return actes;
    for (const ActeFrequent &a : stockes) {
        QString libelle;
        if (!libelleLong(a.code, libelle))
            continue;
        if (!passe(a.code))
            continue;
        actes.push_back({a.code, libelle, a.favori});
        if (int(actes.size()) >= maximum)
            break;
    }
    return actes;
}

bool etapeUlterieure(const QString &champ)
{
    const QString c = champ.trimmed();
    return c == u"approché" || c == u"partiel" || c == u"dérivé" || c == u"note";
}

void reordonner(std::vector<Enregistrement3> &actes, size_t nombre, const std::vector<ActeFrequent> &stockes)
{
    if (stockes.empty())
        return;
    QHash<QString, int> rangs;
    for (size_t i = 0; i < stockes.size(); ++i)
        rangs.insert(stockes[i].code, int(i));
    // One past the last stored rank, so an act that is not stored sorts after those that are.
    const int horsMagasin = int(stockes.size());
    std::vector<size_t> places;
    std::vector<std::pair<int, Enregistrement3>> premiers;
    for (size_t i = 0; i < std::min(nombre, actes.size()); ++i) {
        if (etapeUlterieure(actes[i].Texte3))
            continue;
        places.push_back(i);
        premiers.emplace_back(rangs.value(actes[i].Texte1.trimmed(), horsMagasin), std::move(actes[i]));
    }
    // Stability keeps the engine's order among acts that share a rank. With B, A stored and
    // records A, note, X, B, places 0, 2 and 3 receive B, A, X.
    std::stable_sort(premiers.begin(), premiers.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    for (size_t k = 0; k < places.size(); ++k)
        actes[places[k]] = std::move(premiers[k].second);
}

} // namespace ActesHabituels
