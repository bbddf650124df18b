// The three searches: step by step on the folded label, lexical, by code letters.
#include "ccam_K4.h"

#include "../commun/Normalisation.h"
#include "../commun/Pliage.h"
#include "Filtres.h"
#include "Frontiere.h"
#include "Lexique.h"
#include "LexiqueRecherche.h"
#include "Listes.h"
#include "Sorties.h"

#include <algorithm>
#include <optional>

using namespace ccam;

namespace {

// Sorts after every folded label that begins with the prefix.
constexpr std::string_view kApresTout = "\xF4\x8F\xBF\xBF"; // U+10FFFF

// When no label begins with the text and it reads as a code or its start:
// the acts whose code begins with it, paged as the labels are.
void codesParPas(Base &base, Tableau<3> &sortie, std::string_view texte, const std::string &apres,
                 int32_t specialite, const char *phases, const char *activites, int32_t nombre)
{
    const std::optional<std::string> code = lireDebutDeCode(texte);
    if (!code)
        return;
    {
        const std::string prefixe = plier(normaliser(texte));
        Requete r = base.requete(Req::ParPas);
        r.lier(1, prefixe).lier(2, prefixe + std::string(kApresTout));
        lierFiltres(r, base, specialite, phases, activites);
        if (r.ligne())
            return;
    }
    Requete r = base.requete(Req::ParPasCode);
    r.lier(1, *code).lier(2, *code + "\x7F").lier(3, apres);
    lierFiltres(r, base, specialite, phases, activites);
    std::string dernier;
    while (r.ligne()) {
        const std::string_view plie = r.texte(3);
        if (sortie.taille() >= static_cast<std::size_t>(nombre) && plie != dernier)
            break;
        sortie.ajouter({codeEmis(r.texte(0)), std::string(r.texte(1)), std::string(r.texte(2))});
        dernier = plie;
    }
}

} // namespace

extern "C" {

CCAM_K4_API int32_t RechercheCodeParPas_CCAM_K4(char *debut, CCAM_ARRAY **actes, int32_t specialite, char *phases,
                                                char *activites, char *position, int32_t nombre)
{
    return frontiere("RechercheCodeParPas_CCAM_K4", [&]() -> int32_t {
        Base &base = baseOuverte("RechercheCodeParPas_CCAM_K4");
        Tableau<3> sortie(actes);
        const std::string prefixe = plier(normaliser(entree(debut)));
        const std::string apres = plier(normaliser(entree(position)));
        const std::string borne = prefixe + std::string(kApresTout);
        // Labels strictly after the position; before the prefix, that is every match.
        const bool suite = !apres.empty() && apres >= prefixe;
        {
            Requete r = base.requete(suite ? Req::ParPasApres : Req::ParPas);
            r.lier(1, suite ? apres : prefixe).lier(2, borne);
            lierFiltres(r, base, specialite, phases, activites);
            // A page never ends inside a run of equal folded labels: the next page
            // starts strictly after the last label shown, so the run is finished here.
            std::string dernier;
            while (nombre > 0 && r.ligne()) {
                const std::string_view plie = r.texte(3);
                if (sortie.taille() >= static_cast<std::size_t>(nombre) && plie != dernier)
                    break;
                sortie.ajouter({codeEmis(r.texte(0)), std::string(r.texte(1)), std::string(r.texte(2))});
                dernier = plie;
            }
        }
        if (sortie.taille() == 0 && nombre > 0)
            codesParPas(base, sortie, entree(debut), apres, specialite, phases, activites, nombre);
        return sortie.remplir();
    });
}

CCAM_K4_API int32_t RechercheCodeLexico_CCAM_K4(char *terme1, char *terme2, char *terme3, CCAM_ARRAY **actes,
                                                int32_t specialite, char *phases, char *activites)
{
    return frontiere("RechercheCodeLexico_CCAM_K4", [&]() -> int32_t {
        Base &base = baseOuverte("RechercheCodeLexico_CCAM_K4");
        Tableau<3> sortie(actes);
        rechercheLexicale(base, {entree(terme1), entree(terme2), entree(terme3)}, specialite, phases, activites,
                          sortie);
        return sortie.remplir();
    });
}

CCAM_K4_API int32_t RechercheParCode_CCAM_K4(char *topographie, char *action, char *modeAcces, CCAM_ARRAY **actes,
                                             int32_t specialite, char *phases, char *activites)
{
    return frontiere("RechercheParCode_CCAM_K4", [&]() -> int32_t {
        Base &base = baseOuverte("RechercheParCode_CCAM_K4");
        Tableau<3> sortie(actes);
        Requete r = base.requete(Req::ParCode);
        r.lier(1, plier(codeRecu(topographie))).lier(2, plier(codeRecu(action))).lier(3, plier(codeRecu(modeAcces)));
        lierFiltres(r, base, specialite, phases, activites);
        ajouterActes(r, sortie);
        return sortie.remplir();
    });
}

} // extern "C"
