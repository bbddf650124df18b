// Record arrays filled from the rows of a statement, in the shapes several
// entry points share.
#pragma once
#include "Base.h"
#include "Sorties.h"

namespace ccam {

// Rows (code, long label, short label): the code padded, the labels as they are.
void ajouterActes(Requete &r, Tableau<3> &sortie);

// Rows (code, label): the pair and an empty comment.
void ajouterPaires(Requete &r, Tableau<3> &sortie);

} // namespace ccam
