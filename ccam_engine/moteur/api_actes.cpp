// Properties of an act used to colour the tree, and the action letter of a
// dictionary node.
#include "ccam_K4.h"

#include "Acte.h"
#include "Frontiere.h"
#include "Sorties.h"
#include "TexteActe.h"

using namespace ccam;

extern "C" {

CCAM_K4_API int32_t Activite_CCAM_K4(char *code, CCAM_STR *activites)
{
    // The return type is spelled out as a reference, since the lambda would otherwise return a
    // copy of the string.
    return texteActe("Activite_CCAM_K4", code, activites, "activités",
                     [](const Acte &a) -> const std::string & { return a.activites; });
}

CCAM_K4_API int32_t Phase_CCAM_K4(char *code, CCAM_STR *phases)
{
    return texteActe("Phase_CCAM_K4", code, phases, "phases", [](const Acte &a) -> const std::string & { return a.phases; });
}

// An unknown act gives 0, the same as a known act without the SRT flag, so the caller can't tell
// them apart.
CCAM_K4_API int32_t IsSRT_CCAM_K4(char *code)
{
    return frontiere("IsSRT_CCAM_K4", [&]() -> int32_t {
        const auto acte = chercherActe(baseOuverte("IsSRT_CCAM_K4"), code);
        return acte && acte->srt ? 1 : 0;
    });
}

CCAM_K4_API int32_t ActionARendre_CCAM_K4(char *noeud, CCAM_STR *action)
{
    return frontiere("ActionARendre_CCAM_K4", [&]() -> int32_t {
        Requete r = baseOuverte("ActionARendre_CCAM_K4").requete(Req::Action);
        r.lier(1, codeRecu(noeud));
        const bool trouve = r.ligne();
        // Written in both cases, so a missing key replaces the caller's earlier text with an empty
        // one. The row's text is copied while the statement r is still alive.
        ecrireTexte(action, trouve ? r.texte(0) : std::string_view(), "action");
        return trouve ? 1 : 0;
    });
}

} // extern "C"
