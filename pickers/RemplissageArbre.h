#pragma once

// Filling a picker's tree from its dictionary, depth first: a node's whole
// subtree comes before its next sibling. Each node holds its key (the
// dictionary code), its tag (the comment, where the dictionary has one) and,
// in the action tree, the action to return.

#include "DescriptionDictionnaire.h"

class QTreeWidget;
class QTreeWidgetItem;

namespace RolesNoeud {
constexpr int Cle = 0x0100;              // Qt::UserRole
constexpr int Tag = Cle + 1;
constexpr int ActionARendre = Cle + 2;
} // namespace RolesNoeud

// Empties the tree and fills it. A code met a second time in the same tree is
// left out with its whole subtree (keys are unique). Failed queries show the
// engine's error box: the top level's ends the filling, a child query's leaves
// that node childless.
void RemplirArbreDictionnaire(QTreeWidget *tree, const DescriptionDictionnaire &description);

void Remplir_Arbre_Actions(QTreeWidget *tree);
void Remplir_Arbre_ModesAcces(QTreeWidget *tree);
void Remplir_Arbre_Topographies(QTreeWidget *tree);
