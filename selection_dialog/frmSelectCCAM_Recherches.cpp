// What the tree's frame and filters call in the three other search modes.
// Their searches are not built yet: these run what does not need the engine
// (the detail panel cleared by a new step-by-step text, the entry box of the
// synthesis code) and otherwise search nothing.

#include "frmSelectCCAM.h"

#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>

void frmSelectCCAM::Deb_Change()
{
    if (Deb->text().isEmpty())
        fpListeCCAMPasaPAS->clear();
    AfficheLibelleLong_Note(QString(), 0);
}

void frmSelectCCAM::txtCodeRecherche_Click()
{
    txtCodeRechercheSaisi->clear();
    txtCodeRechercheSaisi->show();
    txtCodeRechercheSaisi->setFocus();
    picTromb->hide();
}

void frmSelectCCAM::BoutonRechercheLexico_Click()
{
    blnRechercheAuto = false;
}

void frmSelectCCAM::BoutonRechercheSynthese_Click()
{
    blnRechercheAuto = false;
}
