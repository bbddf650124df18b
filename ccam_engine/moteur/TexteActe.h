// Entry points that give one text of an act: the act of the received code,
// its text written out; "" and 0 for an unknown act.
#pragma once
#include "Acte.h"
#include "Frontiere.h"
#include "Sorties.h"

namespace ccam {

template <class Texte>
std::int32_t texteActe(const char *pointEntree, char *code, CCAM_STR *sortie, const char *argument, Texte &&texte) noexcept
{
    return frontiere(pointEntree, [&]() -> std::int32_t {
        const auto acte = chercherActe(baseOuverte(pointEntree), code);
        ecrireTexte(sortie, acte ? std::string_view(texte(*acte)) : std::string_view(), argument);
        return acte ? 1 : CCAM_K4_RESULT_NOT_FOUND;
    });
}

} // namespace ccam
