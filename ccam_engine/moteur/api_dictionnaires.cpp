// The three dictionaries of the letters that open a code.
#include "ccam_K4.h"

#include "Frontiere.h"
#include "Sorties.h"

using namespace ccam;

namespace {

// Common body of the three entry points, which differ only in the letter bound as `dico` and in
// the name given to frontiere and baseOuverte.
int32_t dictionnaire(const char *pointEntree, std::string_view dico, const char *parent, CCAM_ARRAY **entrees)
{
    return frontiere(pointEntree, [&]() -> int32_t {
        Base &base = baseOuverte(pointEntree);
        Tableau<3> sortie(entrees);
        Requete r = base.requete(Req::Dico);
        r.lier(1, dico).lier(2, codeRecu(parent));
        // The three columns are copied into strings of their own before the query moves to the
        // next row. When no row matches, remplir runs on an empty table and no error is raised.
        while (r.ligne())
            sortie.ajouter({std::string(r.texte(0)), std::string(r.texte(1)), std::string(r.texte(2))});
        return sortie.remplir();
    });
}

} // namespace

extern "C" {

CCAM_K4_API int32_t DicoAction_CCAM_K4(char *parent, CCAM_ARRAY **entrees)
{
    return dictionnaire("DicoAction_CCAM_K4", "A", parent, entrees);
}

CCAM_K4_API int32_t DicoModeAcces_CCAM_K4(char *parent, CCAM_ARRAY **entrees)
{
    return dictionnaire("DicoModeAcces_CCAM_K4", "M", parent, entrees);
}

CCAM_K4_API int32_t DicoTopographie_CCAM_K4(char *parent, CCAM_ARRAY **entrees)
{
    return dictionnaire("DicoTopographie_CCAM_K4", "T", parent, entrees);
}

} // extern "C"
