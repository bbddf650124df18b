#include "Listes.h"

namespace ccam {

void ajouterActes(Requete &r, Tableau<3> &sortie)
{
    while (r.ligne())
        sortie.ajouter({codeEmis(r.texte(0)), std::string(r.texte(1)), std::string(r.texte(2))});
}

void ajouterPaires(Requete &r, Tableau<3> &sortie)
{
    while (r.ligne())
        sortie.ajouter({std::string(r.texte(0)), std::string(r.texte(1)), std::string()});
}

} // namespace ccam
