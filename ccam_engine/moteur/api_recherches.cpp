// The three searches: step by step on the folded label, lexical, by code letters.
#include "ccam_K4.h"

#include "../commun/Normalisation.h"
#include "../commun/Pliage.h"
#include "Approche.h"
#include "Classement.h"
#include "Filtres.h"
#include "Frontiere.h"
#include "Lexique.h"
#include "Listes.h"
#include "Sorties.h"

#include <algorithm>

using namespace ccam;

namespace {

// Sorts after every folded label that begins with the prefix.
constexpr std::string_view kApresTout = "\xF4\x8F\xBF\xBF"; // U+10FFFF

// Third field of the acts found only by the typing-error fallback.
constexpr const char *kApproche = "approché";

void ajouterVocabulaire(Base &base, MotCherche &m)
{
    Requete r = base.requete(Req::Vocabulaire);
    r.lier(1, m.plie).lier(2, "~" + (m.racine.empty() ? m.plie : m.racine));
    while (r.ligne())
        ajouterCibles(m, r.texte(0));
}

std::vector<ActeTrouve> chercher(Base &base, const std::vector<MotCherche> &mots, int32_t specialite,
                                 const char *phases, const char *activites)
{
    Requete r = base.requete(Req::Lexico);
    r.lier(1, requeteLexicale(mots));
    lierFiltres(r, base, specialite, phases, activites);
    std::vector<ActeTrouve> actes;
    Brouillon brouillon;
    while (r.ligne()) {
        const Rang rang = evaluer(r.texte(3), r.texte(1), mots, brouillon);
        actes.push_back({{codeEmis(r.texte(0)), std::string(r.texte(1)), std::string(r.texte(2))}, rang, rang.cle()});
    }
    return actes;
}

// When no act has every word: again, each long word also satisfied by the
// index and vocabulary words one edit away from it.
bool ajouterApproches(Base &base, std::vector<MotCherche> &mots)
{
    const std::vector<std::vector<std::string>> proches = motsProches(mots, base.motsConnus());
    bool ajoute = false;
    for (std::size_t i = 0; i < mots.size(); ++i)
        for (const std::string &p : proches[i]) {
            MotCherche vu;
            vu.plie = p;
            ajouterVocabulaire(base, vu);
            for (auto &c : vu.cibles)
                if (std::find(mots[i].cibles.begin(), mots[i].cibles.end(), c) == mots[i].cibles.end())
                    mots[i].cibles.push_back(std::move(c));
            mots[i].approches.push_back(p);
            ajoute = true;
        }
    return ajoute;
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
        return sortie.remplir();
    });
}

CCAM_K4_API int32_t RechercheCodeLexico_CCAM_K4(char *terme1, char *terme2, char *terme3, CCAM_ARRAY **actes,
                                                int32_t specialite, char *phases, char *activites)
{
    return frontiere("RechercheCodeLexico_CCAM_K4", [&]() -> int32_t {
        Base &base = baseOuverte("RechercheCodeLexico_CCAM_K4");
        Tableau<3> sortie(actes);
        std::vector<MotCherche> mots = analyserTermes({entree(terme1), entree(terme2), entree(terme3)});
        if (mots.empty())
            return sortie.remplir();
        for (MotCherche &m : mots)
            ajouterVocabulaire(base, m);
        std::vector<ActeTrouve> actes = chercher(base, mots, specialite, phases, activites);
        const bool approche = actes.empty() && ajouterApproches(base, mots);
        if (approche)
            actes = chercher(base, mots, specialite, phases, activites);
        for (std::uint32_t i : trier(actes)) {
            if (approche)
                actes[i].textes[2] = kApproche;
            sortie.ajouter(std::move(actes[i].textes));
        }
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
