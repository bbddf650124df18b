#include "ActesHabituels.h"

#include "AccesMoteurCCAM.h"
#include "Services.h"

namespace ActesHabituels {

std::vector<ActeHabituel> lister(const Filtre &passe, int maximum)
{
    std::vector<ActeHabituel> actes;
    if (maximum <= 0)
        return actes;
    for (const ActeFrequent &a : Services::actesFrequents().actes()) {
        QString code = a.code, libelle;
        // An error is no box here: the list is a convenience, the searches report.
        if (ccam_K4::LibelleLong_CCAM_K4(code, libelle) <= 0)
            continue;
        if (!passe(a.code))
            continue;
        actes.push_back({a.code, libelle, a.favori});
        if (int(actes.size()) >= maximum)
            break;
    }
    return actes;
}

} // namespace ActesHabituels
