#pragma once

// What a mode's list or the tree highlights is the dialog's current act, the
// one the detail panel shows and "&Sélectionner" validates: its row or leaf
// when that view holds it, nothing otherwise.

#include <QString>

class ListeResultatsCCAM;
class QTreeWidget;
class QTreeWidgetItem;

namespace ActeCourant {

// A list shown, refilled or sorted: the act's row chosen and scrolled into
// view, or no row chosen (a blank code included).
void montrerDansListe(ListeResultatsCCAM *liste, const QString &code);

// A page added to the list: the act's row chosen when it has just arrived and
// no row is chosen; the view does not move.
void suivreDansListe(ListeResultatsCCAM *liste, const QString &code);

// The tree shown: the act's leaf (nullptr when it is not loaded) chosen and
// scrolled into view, or no node chosen.
void montrerDansArbre(QTreeWidget *arbre, QTreeWidgetItem *feuille);

} // namespace ActeCourant
