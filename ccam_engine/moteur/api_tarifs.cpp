// Modifiers, associations, groupings and prices at a date.
#include "ccam_K4.h"

#include "Acte.h"
#include "Erreur.h"
#include "Frontiere.h"
#include "Listes.h"
#include "Separateur.h"
#include "Sorties.h"

#include <charconv>
#include <ctime>

using namespace ccam;

namespace {

// Grid codes compare as numbers: "3" and "003" name the same grid.
std::int64_t numeroGrille(const char *texte, const char *pointEntree)
{
    // from_chars stops without an error at the first character that is not a digit, so the end
    // must be checked as well: "3a" reads 3 but is refused. "-1" is read whole and refused by the
    // sign test, and a number too large for 64 bits is refused through `erreur`.
    const std::string g = codeRecu(texte);
    std::int64_t n = -1;
    const auto [fin, erreur] = std::from_chars(g.data(), g.data() + g.size(), n);
    if (g.empty() || erreur != std::errc() || fin != g.data() + g.size() || n < 0)
        throw ErreurMoteur(kArgumentInvalide,
                           std::string("Grille tarifaire invalide « ") + g + " » (" + pointEntree + ")");
    return n;
}

// Today in local time, YYYYMMDD: the modifiers of an act are those in force on the day of the call.
std::string aujourdhui()
{
    const std::time_t maintenant = std::time(nullptr);
    std::tm t{};
    // localtime_r writes into the local `t`, where localtime would use a buffer shared by the
    // whole process.
    localtime_r(&maintenant, &t);
    char texte[16];
    std::strftime(texte, sizeof texte, "%Y%m%d", &t);
    return texte;
}

// True when the request gives a row whose first column is not zero. The callers use it after an
// empty result, to tell a base without such data from an act that has none.
bool existe(Base &base, Req requete)
{
    Requete r = base.requete(requete);
    return r.ligne() && r.entier(0) != 0;
}

} // namespace

extern "C" {

CCAM_K4_API int32_t ListeModificateurs_CCAM_K4(CCAM_ARRAY **modificateurs)
{
    return frontiere("ListeModificateurs_CCAM_K4", [&]() -> int32_t {
        Base &base = baseOuverte("ListeModificateurs_CCAM_K4");
        Tableau<3> sortie(modificateurs);
        Requete r = base.requete(Req::Modificateurs);
        ajouterPaires(r, sortie);
        return sortie.remplir();
    });
}

CCAM_K4_API int32_t GetModificateurActe_CCAM_K4(char *code, int32_t activite, CCAM_ARRAY **modificateurs)
{
    return frontiere("GetModificateurActe_CCAM_K4", [&]() -> int32_t {
        Base &base = baseOuverte("GetModificateurActe_CCAM_K4");
        Tableau<3> sortie(modificateurs);
        // An unknown act gives an empty list, as does an act without modifiers; the result does
        // not tell the two apart.
        if (const auto acte = chercherActe(base, code)) {
            Requete r = base.requete(Req::ModificateursActe);
            r.lier(1, acte->id).lier(2, static_cast<std::int64_t>(activite)).lier(3, aujourdhui());
            ajouterPaires(r, sortie);
        }
        return sortie.remplir();
    });
}

CCAM_K4_API int32_t ListeCodeAssociationActeDate_CCAM_K4(char *code, int32_t activite, char *date, CCAM_ARRAY **actes)
{
    return frontiere("ListeCodeAssociationActeDate_CCAM_K4", [&]() -> int32_t {
        Base &base = baseOuverte("ListeCodeAssociationActeDate_CCAM_K4");
        Tableau<3> sortie(actes);
        // The date is read before the act is looked up, so it is handled the same way whether or
        // not the code is known.
        const std::string jour = dateRecue(date, "ListeCodeAssociationActeDate_CCAM_K4");
        if (const auto acte = chercherActe(base, code)) {
            Requete r = base.requete(Req::Associations);
            r.lier(1, acte->id).lier(2, static_cast<std::int64_t>(activite)).lier(3, jour);
            ajouterActes(r, sortie);
        }
        return sortie.remplir();
    });
}

CCAM_K4_API int32_t GetCodeRegroupement_CCAM_K4(char *code, int32_t activite, char *date, CCAM_ARRAY **regroupements)
{
    return frontiere("GetCodeRegroupement_CCAM_K4", [&]() -> int32_t {
        Base &base = baseOuverte("GetCodeRegroupement_CCAM_K4");
        Tableau<3> sortie(regroupements);
        const std::string jour = dateRecue(date, "GetCodeRegroupement_CCAM_K4");
        if (const auto acte = chercherActe(base, code)) {
            Requete r = base.requete(Req::Regroupement);
            r.lier(1, acte->id).lier(2, static_cast<std::int64_t>(activite)).lier(3, jour);
            ajouterPaires(r, sortie); // one row at most: the latest
        }
        // Nothing found has two meanings: if the base holds groupings, the empty list is the
        // answer; if it holds none at all, the call fails with kAucunTarif.
        if (sortie.taille() == 0 && !existe(base, Req::ExisteRegroupement)) {
            // The exception skips the remplir at the end, so the empty table is handed to the
            // caller before it is thrown.
            sortie.remplir();
            throw ErreurMoteur(kAucunTarif, "La base CCAM ne contient aucun code de regroupement : " + base.chemin());
        }
        return sortie.remplir();
    });
}

CCAM_K4_API int32_t GetPrixUnitaireActeSupplement_CCAM_K4(char *code, int32_t activite, int32_t phase, char *date,
                                                          char *grille, CCAM_ARRAY **prix)
{
    return frontiere("GetPrixUnitaireActeSupplement_CCAM_K4", [&]() -> int32_t {
        const char *nom = "GetPrixUnitaireActeSupplement_CCAM_K4";
        Base &base = baseOuverte(nom);
        Tableau<2> sortie(prix);
        const std::string jour = dateRecue(date, nom);
        const std::int64_t numero = numeroGrille(grille, nom);
        const auto acte = chercherActe(base, code);
        if (acte) {
            // Phase 0 stands for the act's first phase when it has no phase 0.
            std::int64_t phaseLue = phase;
            // The price query needs a real phase number. If this request gives no row, or a null,
            // phaseLue stays at 0 and the price is looked up under phase 0.
            if (phase == 0) {
                Requete p = base.requete(Req::PremierePhase);
                p.lier(1, acte->id).lier(2, static_cast<std::int64_t>(activite));
                if (p.ligne() && !p.nul(0))
                    phaseLue = p.entier(0);
            }
            Requete r = base.requete(Req::Tarif);
            r.lier(1, acte->id).lier(2, static_cast<std::int64_t>(activite)).lier(3, phaseLue).lier(4, jour);
            // Columns: acte, activite, phase, date_effet, then one per grid.
            constexpr int kPremiereGrille = 4;
            // The grid number is an index into the price columns: grid 3 is read in column 4 + 3 =
            // 7, and a row of 20 columns offers grids 0 to 15. The bound is tested before the
            // number is narrowed to int, so a huge grid number never reaches the cast. A null
            // price counts as no price.
            if (r.ligne() && numero < r.colonnes() - kPremiereGrille && !r.nul(kPremiereGrille + static_cast<int>(numero)))
                sortie.ajouter({ecrireMontant(r.entier(kPremiereGrille + static_cast<int>(numero)), session().separateur),
                                std::string(r.texte(3))});
        }
        if (sortie.taille() > 0)
            return sortie.remplir();
        // An unknown act, a date without a row, a grid out of range and a null price all arrive
        // here. The caller gets the empty table first, then one of two errors: kAucunTarif when
        // the base has no prices at all, kPasDePrix otherwise.
        sortie.remplir();
        if (!existe(base, Req::ExisteTarif))
            throw ErreurMoteur(kAucunTarif, "La base CCAM ne contient aucun tarif : " + base.chemin());
        throw ErreurMoteur(kPasDePrix, "Pas de prix pour l'acte " + codeRecu(code) + " au " + jour +
                                           " sur la grille " + std::to_string(numero));
    });
}

CCAM_K4_API int32_t GetModificateurMontant_CCAM_K4(char *date, char *grille, CCAM_ARRAY **montants)
{
    return frontiere("GetModificateurMontant_CCAM_K4", [&]() -> int32_t {
        const char *nom = "GetModificateurMontant_CCAM_K4";
        Base &base = baseOuverte(nom);
        Tableau<4> sortie(montants);
        const std::string jour = dateRecue(date, nom);
        const std::int64_t numero = numeroGrille(grille, nom);
        // The separator was chosen from the numeric locale at connection; a locale changed since
        // then shows only after the next connection.
        const char sep = session().separateur;
        Requete r = base.requete(Req::ModificateursMontant);
        // Here the grid is a bound value, not a column index as in the price call. A grid that
        // matches nothing gives an empty list and no error.
        r.lier(1, numero).lier(2, jour);
        while (r.ligne())
            sortie.ajouter({std::string(r.texte(0)), std::string(r.texte(1)), ecrireMontant(r.entier(2), sep),
                            ecrireMontant(r.entier(3), sep)});
        return sortie.remplir();
    });
}

} // extern "C"
