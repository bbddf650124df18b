#include "Listes.h"

namespace ccam {

void ajouterActes(Requete &r, Tableau<3> &sortie)
{
    // One padded code reused: the texts are copied into the array's buffer.
    std::string code;
    while (r.ligne()) {
        code.assign(r.texte(0));
        if (code.size() < kLargeurCode)
            code.resize(kLargeurCode, ' ');
        sortie.ajouterVues({code, r.texte(1), r.texte(2)});
    }
}

void ajouterPaires(Requete &r, Tableau<3> &sortie)
{
    while (r.ligne())
        sortie.ajouterVues({r.texte(0), r.texte(1), std::string_view()});
}

} // namespace ccam
