// Labels, notes and type of an act; note of a tree node.
#include "ccam_K4.h"

#include "Acte.h"
#include "Frontiere.h"
#include "Sorties.h"
#include "TexteActe.h"

using namespace ccam;

extern "C" {

CCAM_K4_API int32_t Libelle_CCAM_K4(char *code, CCAM_STR *libelle)
{
    // Three real acts have no short label: the long one stands in.
    return texteActe("Libelle_CCAM_K4", code, libelle, "libellé", [](const Acte &a) -> const std::string & {
        return a.libelleCourt.empty() ? a.libelleLong : a.libelleCourt;
    });
}

CCAM_K4_API int32_t LibelleLong_CCAM_K4(char *code, CCAM_STR *libelle)
{
    return texteActe("LibelleLong_CCAM_K4", code, libelle, "libellé",
                     [](const Acte &a) -> const std::string & { return a.libelleLong; });
}

CCAM_K4_API int32_t Note_CCAM_K4(char *code, CCAM_STR *note)
{
    return texteActe("Note_CCAM_K4", code, note, "note", [](const Acte &a) -> const std::string & { return a.note; });
}

CCAM_K4_API int32_t NoteNoeud_CCAM_K4(int32_t noeud, CCAM_STR *note)
{
    return frontiere("NoteNoeud_CCAM_K4", [&]() -> int32_t {
        Requete r = baseOuverte("NoteNoeud_CCAM_K4").requete(Req::NoteNoeud);
        r.lier(1, static_cast<std::int64_t>(noeud));
        // ligne() advances the query, so it is called once and its answer kept for both the text
        // and the result. A node that has a row with an empty note returns 1; a node without a row
        // returns 0 with the same empty text.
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
        // An unknown act is an answer, not an error: both outputs are reset so the caller does not
        // keep the values of an earlier call.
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
        // The result says whether the act was found, not its type: a type without a row in the
        // base gives an empty label and still returns 1.
        ecrireTexte(libelle, r.ligne() ? r.texte(0) : std::string_view(), "libellé");
        return 1;
    });
}

} // extern "C"
