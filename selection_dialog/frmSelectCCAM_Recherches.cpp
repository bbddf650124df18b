// What the frame and the filters call in the synthesis mode, which is not
// built yet: the entry box of the code opens, and nothing is searched.

#include "frmSelectCCAM.h"

#include <QLabel>
#include <QLineEdit>

void frmSelectCCAM::txtCodeRecherche_Click()
{
    txtCodeRechercheSaisi->clear();
    txtCodeRechercheSaisi->show();
    txtCodeRechercheSaisi->setFocus();
    picTromb->hide();
}

void frmSelectCCAM::BoutonRechercheSynthese_Click()
{
    blnRechercheAuto = false;
}
