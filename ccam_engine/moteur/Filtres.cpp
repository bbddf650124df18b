/*
 * Turns the caller's filter lists and specialty into the parameters of a search statement: lists
 * become bit masks, and the specialty is also looked up in the database to tell whether it is
 * restricted.
 */
#include "Filtres.h"

#include "Requetes.h"
#include "Session.h"
#include "Sorties.h"

#include <charconv>

namespace ccam {

// "1| 3 |x" gives bits 1 and 3, that is 10; an empty list gives 0. maximum must stay below 63 for
// the shift to fit.
std::int64_t masque(const char *liste, int maximum)
{
    std::string_view reste = entree(liste);
    std::int64_t bits = 0;
    while (true) {
        const std::size_t barre = reste.find('|');
        std::string_view piece = reste.substr(0, barre);
        while (!piece.empty() && piece.front() == ' ')
            piece.remove_prefix(1);
        while (!piece.empty() && piece.back() == ' ')
            piece.remove_suffix(1);
        int n = -1;
        const auto [fin, erreur] = std::from_chars(piece.data(), piece.data() + piece.size(), n);
        // The whole piece must be consumed, so "3x" is ignored rather than read as 3.
        if (!piece.empty() && erreur == std::errc() && fin == piece.data() + piece.size() && n >= 0 && n <= maximum)
            bits |= std::int64_t{1} << n;
        if (barre == std::string_view::npos)
            break;
        reste.remove_prefix(barre + 1);
    }
    return bits;
}

bool specialiteRestreinte(Base &base, std::int32_t specialite)
{
    if (specialite == 0)
        return false;
    Requete r = base.requete(Req::Specialite);
    r.lier(1, static_cast<std::int64_t>(specialite));
    // A specialty without a row counts as unrestricted.
    return r.ligne() && r.entier(1) != 0;
}

void lierFiltres(Requete &r, Base &base, std::int32_t specialite, const char *phases, const char *activites)
{
    r.lier(kParamActivites, masque(activites, 9));
    r.lier(kParamPhases, masque(phases, 9));
    r.lier(kParamSrt, session().srtSeulement ? 1 : 0);
    r.lier(kParamRestreint, specialiteRestreinte(base, specialite) ? 1 : 0);
    r.lier(kParamSpecialite, static_cast<std::int64_t>(specialite));
}

} // namespace ccam
