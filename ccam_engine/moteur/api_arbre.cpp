// The classification tree: child chapters, acts of a chapter, path of an act.
#include "ccam_K4.h"

#include "Acte.h"
#include "Erreur.h"
#include "Frontiere.h"
#include "Listes.h"
#include "Sorties.h"

using namespace ccam;

namespace {

// Longer than any real path: a loop in a damaged tree ends here.
constexpr int kProfondeurMax = 64;

// The rows a statement gives for one node (?1), as the caller's records.
template <class Ajouter>
int32_t listeDuNoeud(const char *pointEntree, char *noeud, CCAM_ARRAY **tableau, Req requete, Ajouter &&ajouter)
{
    return frontiere(pointEntree, [&]() -> int32_t {
        Base &base = baseOuverte(pointEntree);
        Tableau<3> sortie(tableau);
        Requete r = base.requete(requete);
        r.lier(1, numeroNoeud(noeud, pointEntree));
        ajouter(r, sortie);
        return sortie.remplir();
    });
}

} // namespace

extern "C" {

CCAM_K4_API int32_t ArbreNoeudCode_CCAM_K4(char *noeud, CCAM_ARRAY **noeuds)
{
    return listeDuNoeud("ArbreNoeudCode_CCAM_K4", noeud, noeuds, Req::Arbre, [](Requete &r, Tableau<3> &sortie) {
        // Plain decimal: the dialog finds a parent again by its number written back as text.
        while (r.ligne())
            sortie.ajouter({std::to_string(r.entier(0)), std::string(r.texte(1)), std::string()});
    });
}

CCAM_K4_API int32_t NoeudCode_CCAM_K4(char *noeud, CCAM_ARRAY **actes)
{
    return listeDuNoeud("NoeudCode_CCAM_K4", noeud, actes, Req::NoeudActes, ajouterActes);
}

CCAM_K4_API int32_t ArborescenceCode_CCAM_K4(char *code, CCAM_STR *chemin)
{
    return frontiere("ArborescenceCode_CCAM_K4", [&]() -> int32_t {
        Base &base = baseOuverte("ArborescenceCode_CCAM_K4");
        const auto acte = chercherActe(base, code);
        if (!acte || !acte->actif || acte->noeud <= 1) {
            ecrireTexte(chemin, "", "chemin");
            return CCAM_K4_RESULT_NOT_FOUND;
        }
        // The act's node first, up to its top-level chapter (a child of node 1).
        std::string texte;
        std::int64_t n = acte->noeud;
        for (int profondeur = 0; n > 1; ++profondeur) {
            if (profondeur == kProfondeurMax)
                throw ErreurMoteur(kErreurSqlite, "Arborescence CCAM endommagée autour du nœud " + std::to_string(n) +
                                                      " : " + base.chemin());
            if (!texte.empty())
                texte += '|';
            texte += std::to_string(n);
            Requete r = base.requete(Req::Parent);
            r.lier(1, n);
            if (!r.ligne())
                throw ErreurMoteur(kErreurSqlite, "Nœud " + std::to_string(n) +
                                                      " absent de l'arborescence CCAM : " + base.chemin());
            n = r.entier(0);
        }
        if (n != 1)
            throw ErreurMoteur(kErreurSqlite, "Arborescence CCAM sans racine pour l'acte " + acte->code + " : " +
                                                  base.chemin());
        ecrireTexte(chemin, texte, "chemin");
        return 1;
    });
}

} // extern "C"
