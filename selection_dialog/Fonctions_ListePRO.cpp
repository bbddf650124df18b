/*
 * Turns a header click into a sort: the clicked column is read from the list, its state is
 * flipped, the list sorts, and a picture label is moved onto that header. The list knows the
 * column only while it emits Click for a header, so TrierColonneListe has to run inside that
 * signal.
 */
#include "Fonctions_ListePRO.h"

#include "ListeResultatsCCAM.h"
#include "Twips.h"
#include "frmPictures.h"

#include <QLabel>

void TrierColonneListe(ListeResultatsCCAM *liste, QLabel *picSorted)
{
    if (liste->MouseOverColHeader() == -1)
        return;
    liste->setListIndex(-1);
    const int colonne = liste->MouseOverColHeader();
    const int ordre =
        liste->ColSorted(colonne) == ListeResultatsCCAM::Croissant ? ListeResultatsCCAM::Decroissant
                                                                   : ListeResultatsCCAM::Croissant;
    // The other column first, so that the list sorts once, on this one.
    for (int i = 0; i < ListeResultatsCCAM::NombreColonnes; ++i)
        if (i != colonne)
            liste->setColSorted(i, ListeResultatsCCAM::NonTrie);
    // State before mode: while the mode is still NonTrie this only records the state, and
    // setSorted then sorts by it.
    liste->setColSorted(colonne, ordre);
    liste->setSorted(ordre);
    PlacerImageTri(liste, colonne, picSorted);
}

void PlacerImageTri(ListeResultatsCCAM *liste, int colonne, QLabel *picSorted)
{
    static const QString septEspaces(7, QLatin1Char(' '));
    for (int i = 0; i < ListeResultatsCCAM::NombreColonnes; ++i) {
        // Trimmed first, so that repeated calls do not pile up the seven spaces.
        const QString titre = liste->TitreColonne(i).trimmed();
        if (i != colonne) {
            liste->setTitreColonne(i, titre);
            continue;
        }
        const int etat = liste->ColSorted(i);
        if (etat == ListeResultatsCCAM::Croissant)
            picSorted->setPixmap(frmPictures::instance().ilsPictures().image(QStringLiteral("ASCENDING")));
        else if (etat == ListeResultatsCCAM::Decroissant)
            picSorted->setPixmap(frmPictures::instance().ilsPictures().image(QStringLiteral("DESCENDING")));
        const int x = liste->GaucheCellule(i);
        // The list's own position is added because the picture is placed in the coordinates of the
        // parent they share.
        picSorted->move(liste->x() + x + Twips::px(120), liste->y() + Twips::px(105));
        picSorted->show();
        picSorted->raise();
        liste->setTitreColonne(i, septEspaces + titre);
    }
}
