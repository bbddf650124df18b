// Labels, notes and type of an act; note of a tree node.
#include "ccam_K4.h"

#include "Acte.h"
#include "Frontiere.h"
#include "Sorties.h"

using namespace ccam;

extern "C" {

CCAM_K4_API int32_t Libelle_CCAM_K4(char *code, CCAM_STR *libelle)
{
    return frontiere("Libelle_CCAM_K4", [&]() -> int32_t {
        const auto acte = chercherActe(baseOuverte("Libelle_CCAM_K4"), code);
        if (!acte) {
            ecrireTexte(libelle, "", "libellé");
            return 0;
        }
        ecrireTexte(libelle, acte->libelleCourt.empty() ? acte->libelleLong : acte->libelleCourt, "libellé");
        return 1;
    });
}

CCAM_K4_API int32_t LibelleLong_CCAM_K4(char *code, CCAM_STR *libelle)
{
    return frontiere("LibelleLong_CCAM_K4", [&]() -> int32_t {
        const auto acte = chercherActe(baseOuverte("LibelleLong_CCAM_K4"), code);
        ecrireTexte(libelle, acte ? acte->libelleLong : std::string(), "libellé");
        return acte ? 1 : 0;
    });
}

CCAM_K4_API int32_t Note_CCAM_K4(char *code, CCAM_STR *note)
{
    return frontiere("Note_CCAM_K4", [&]() -> int32_t {
        const auto acte = chercherActe(baseOuverte("Note_CCAM_K4"), code);
        ecrireTexte(note, acte ? acte->note : std::string(), "note");
        return acte ? 1 : 0;
    });
}

CCAM_K4_API int32_t NoteNoeud_CCAM_K4(int32_t noeud, CCAM_STR *note)
{
    return frontiere("NoteNoeud_CCAM_K4", [&]() -> int32_t {
        Requete r = baseOuverte("NoteNoeud_CCAM_K4").requete(Req::NoteNoeud);
        r.lier(1, static_cast<std::int64_t>(noeud));
        const bool trouve = r.ligne();
        ecrireTexte(note, trouve ? r.texte(0) : std::string_view(), "note");
        return trouve ? 1 : 0;
    });
}

CCAM_K4_API int32_t Type_CCAM_K4(char *code, int32_t *type, CCAM_STR *libelle)
{
    return frontiere("Type_CCAM_K4", [&]() -> int32_t {
        Base &base = baseOuverte("Type_CCAM_K4");
        const auto acte = chercherActe(base, code);
        if (!acte) {
            if (type != nullptr)
                *type = 0;
            ecrireTexte(libelle, "", "libellé");
            return 0;
        }
        if (type != nullptr)
            *type = static_cast<int32_t>(acte->type);
        Requete r = base.requete(Req::TypeActe);
        r.lier(1, acte->type);
        ecrireTexte(libelle, r.ligne() ? r.texte(0) : std::string_view(), "libellé");
        return 1;
    });
}

} // extern "C"
