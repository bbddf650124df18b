// What the three result lists share: a click on a row or on a header, a
// double click, and the rows the fillers add.

#include "AccesMoteurCCAM.h"
#include "Fonctions_ListePRO.h"
#include "ListeResultatsCCAM.h"
#include "ModuleCCAM.h"
#include "frmSelectCCAM.h"

#include <QLabel>

void frmSelectCCAM::brancherListe(ListeResultatsCCAM *liste, QLabel *picSorted)
{
    connect(liste, &ListeResultatsCCAM::Click, this,
            [this, liste, picSorted] { m_garde.proteger([&] { fpListe_Click(liste, picSorted); }); });
    connect(liste, &ListeResultatsCCAM::DblClick, this, [this, liste] { m_garde.proteger([&] { fpListe_DblClick(liste); }); });
}

void frmSelectCCAM::fpListe_Click(ListeResultatsCCAM *liste, QLabel *picSorted)
{
    if (liste->MouseOverColHeader() != -1)
        TrierColonneListe(liste, picSorted);
    strCodeCCAMSelected.clear();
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

void frmSelectCCAM::ajouterActes(ListeResultatsCCAM *liste, const std::vector<Enregistrement3> &actes, int32_t nombre)
{
    // The label is shared, not copied; only the code is trimmed.
    std::vector<ModeleResultatsCCAM::Acte> lignes;
    const size_t n = std::min(actes.size(), size_t(std::max(nombre, 0)));
    lignes.reserve(n);
    for (size_t i = 0; i < n; ++i)
        lignes.push_back({actes[i].Texte2, ModuleCCAM::SupprimeEspaces(actes[i].Texte1)});
    liste->AjouterActes(std::move(lignes));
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
