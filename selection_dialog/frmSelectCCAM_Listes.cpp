// What the three result lists share: a click on a row or on a header, a
// double click, and the rows the fillers add.

#include "AccesMoteurCCAM.h"
#include "ActeCourant.h"
#include "Fonctions_ListePRO.h"
#include "ListeResultatsCCAM.h"
#include "ModuleCCAM.h"
#include "frmSelectCCAM.h"

#include <QHeaderView>
#include <QLabel>

void frmSelectCCAM::brancherListe(ListeResultatsCCAM *liste, QLabel *picSorted)
{
    connect(liste, &ListeResultatsCCAM::Click, this,
            [this, liste, picSorted] { m_garde.proteger([&] { fpListe_Click(liste, picSorted); }); });
    connect(liste, &ListeResultatsCCAM::DblClick, this, [this, liste] { m_garde.proteger([&] { fpListe_DblClick(liste); }); });
    // A list resized while its mode is hidden gets its new widths only when
    // shown: the sort picture follows the header then, not the dialog's resize.
    connect(liste->header(), &QHeaderView::sectionResized, this,
            [liste, picSorted] { ReplacerImageTri(liste, picSorted); });
}

void frmSelectCCAM::fpListe_Click(ListeResultatsCCAM *liste, QLabel *picSorted)
{
    // The current act stays what the panel shows: a sort keeps it, its row
    // chosen again at its new place; a click that leaves no row chosen keeps it.
    if (liste->MouseOverColHeader() != -1) {
        TrierColonneListe(liste, picSorted);
        ActeCourant::montrerDansListe(liste, strCodeCCAMSelected);
        return;
    }
    const int ligne = liste->ListIndex();
    if (ligne == -1)
        return;
    const QString code = liste->TexteCellule(ligne, ListeResultatsCCAM::ColonneCode).leftJustified(13, QLatin1Char(' '));
    strCodeCCAMSelected = code;
    AfficheLibelleLong_Note(code, 1);
}

void frmSelectCCAM::fpListe_DblClick(ListeResultatsCCAM *liste)
{
    if (liste->ListIndex() != -1)
        cmdAnnuler_Click(1);
}

std::vector<ModeleResultatsCCAM::Acte> frmSelectCCAM::actesDeListe(const std::vector<Enregistrement3> &actes,
                                                                    int32_t nombre)
{
    // The label is shared, not copied; only the code is trimmed.
    std::vector<ModeleResultatsCCAM::Acte> lignes;
    const size_t n = std::min(actes.size(), size_t(std::max(nombre, 0)));
    lignes.reserve(n);
    for (size_t i = 0; i < n; ++i)
        lignes.push_back({actes[i].Texte2, ModuleCCAM::SupprimeEspaces(actes[i].Texte1)});
    return lignes;
}

void frmSelectCCAM::ajouterActes(ListeResultatsCCAM *liste, const std::vector<Enregistrement3> &actes, int32_t nombre)
{
    ajouterLignes(liste, actesDeListe(actes, nombre));
}

void frmSelectCCAM::ajouterLignes(ListeResultatsCCAM *liste, std::vector<ModeleResultatsCCAM::Acte> lignes)
{
    const bool nouvelleRecherche = liste->ListCount() == 0;
    liste->AjouterActes(std::move(lignes));
    if (nouvelleRecherche)
        ActeCourant::montrerDansListe(liste, strCodeCCAMSelected);
    else
        ActeCourant::suivreDansListe(liste, strCodeCCAMSelected);
}

void frmSelectCCAM::versPremiereLigne(ListeResultatsCCAM *liste)
{
    if (liste->ListCount() == 0)
        return;
    liste->setFocus(Qt::OtherFocusReason);
    liste->setListIndex(0);
    liste->scrollToTop();
    fpListe_Click(liste, nullptr);
}
