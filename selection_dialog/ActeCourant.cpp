#include "ActeCourant.h"

#include "ListeResultatsCCAM.h"

#include <QItemSelectionModel>
#include <QTreeWidget>

namespace ActeCourant {

void montrerDansListe(ListeResultatsCCAM *liste, const QString &code)
{
    liste->SelectionnerCode(code);
}

void suivreDansListe(ListeResultatsCCAM *liste, const QString &code)
{
    if (liste->ListIndex() != -1)
        return;
    if (const int ligne = liste->LigneDuCode(code); ligne >= 0)
        liste->setListIndex(ligne);
}

void montrerDansArbre(QTreeWidget *arbre, QTreeWidgetItem *feuille)
{
    if (feuille) {
        // Scrolling opens a closed chapter, whose expansion selects it: the
        // leaf is chosen after.
        arbre->scrollToItem(feuille);
        arbre->setCurrentItem(feuille);
        return;
    }
    arbre->clearSelection();
    arbre->setCurrentItem(nullptr);
}

} // namespace ActeCourant
