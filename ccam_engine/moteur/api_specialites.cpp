// Specialties: label and kind, whether an act is of one, its list of acts.
#include "ccam_K4.h"

#include "Acte.h"
#include "Filtres.h"
#include "Frontiere.h"
#include "Listes.h"
#include "Requetes.h"
#include "Sorties.h"

using namespace ccam;

extern "C" {

CCAM_K4_API int32_t LibelleSpecialite_CCAM_K4(int32_t specialite, CCAM_STR *libelle, int32_t *type)
{
    return frontiere("LibelleSpecialite_CCAM_K4", [&]() -> int32_t {
        Requete r = baseOuverte("LibelleSpecialite_CCAM_K4").requete(Req::Specialite);
        r.lier(1, static_cast<std::int64_t>(specialite));
        // Specialty 0 counts as not found without the query being stepped, even if the base had a
        // row for it.
        const bool trouvee = specialite != 0 && r.ligne();
        ecrireTexte(libelle, trouvee ? r.texte(0) : std::string_view(), "libellé");
        // Any value other than zero in the second column is brought down to 1, and an unknown
        // specialty gives 0. The pointer may be null.
        if (type != nullptr)
            *type = trouvee && r.entier(1) != 0 ? 1 : 0;
        return trouvee ? 1 : 0;
    });
}

CCAM_K4_API int32_t TestCodeSpecialite_CCAM_K4(char *code, int32_t specialite)
{
    return frontiere("TestCodeSpecialite_CCAM_K4", [&]() -> int32_t {
        Base &base = baseOuverte("TestCodeSpecialite_CCAM_K4");
        const auto acte = chercherActe(base, code);
        // The order of the tests matters: an unknown act gives 0 even for a specialty that
        // restricts nothing, while a known act then gives 1 without a look at the list of the
        // specialty.
        if (!acte)
            return 0;
        if (!specialiteRestreinte(base, specialite))
            return 1;
        Requete r = base.requete(Req::SpecialiteActe);
        r.lier(1, static_cast<std::int64_t>(specialite)).lier(2, acte->id);
        return r.ligne() ? 1 : 0;
    });
}

CCAM_K4_API int32_t ListeCodesParSpecialite_CCAM_K4(int32_t specialite, CCAM_ARRAY **actes)
{
    return frontiere("ListeCodesParSpecialite_CCAM_K4", [&]() -> int32_t {
        Base &base = baseOuverte("ListeCodesParSpecialite_CCAM_K4");
        Tableau<3> sortie(actes);
        const bool restreinte = specialiteRestreinte(base, specialite);
        Requete r = base.requete(Req::ListeSpecialite);
        // This flag was fixed by useSrt at connection, so the same specialty can give another list
        // after a new connection.
        r.lier(kParamSrt, session().srtSeulement ? 1 : 0);
        // One request serves both cases: the specialty is bound even when this flag tells the
        // query not to restrict.
        r.lier(kParamRestreint, restreinte ? 1 : 0);
        r.lier(kParamSpecialite, static_cast<std::int64_t>(specialite));
        ajouterActes(r, sortie);
        return sortie.remplir();
    });
}

} // extern "C"
