// "Tous les actes de la spécialité": every act of the practitioner's
// specialty, listed in the lexical mode's list.

#include "AccesMoteurCCAM.h"
#include "ListeResultatsCCAM.h"
#include "ModuleCCAM.h"
#include "PointeurOccupe.h"
#include "frmSelectCCAM.h"

#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

void frmSelectCCAM::brancherSpecialite()
{
    connect(findChild<QPushButton *>(QStringLiteral("cmdSearchCCAMParSpecialite")), &QPushButton::clicked, this,
            [this] { m_garde.proteger([&] { cmdSearchCCAMParSpecialite_Click(); }); });
}

void frmSelectCCAM::cmdSearchCCAMParSpecialite_Click()
{
    FrameArborescence->hide();
    FramePasaPas->hide();
    FrameLexico->show();
    // Checking an option that is already checked emits nothing: the switch
    // runs here, once, whichever mode was shown.
    {
        const QSignalBlocker silence(m_optSearch[1]);
        m_optSearch[1]->setChecked(true);
    }
    optSearch_Click(1);
    FrameSynthese->hide();
    DebLexico[0]->setFocus();
    for (QComboBox *terme : DebLexico)
        terme->clearEditText();
    fpListeLexicoCCAM->Vider();

    PointeurOccupe pointeur;
    Remplir_Liste_CCAM_Specialite(fpListeLexicoCCAM, ModuleCCAM::gSpecialite);
}

void frmSelectCCAM::Remplir_Liste_CCAM_Specialite(ListeResultatsCCAM *currentfpList, int32_t lngSpecialite)
{
    std::vector<Enregistrement3> actes;
    currentfpList->Vider();
    const int32_t r = ccam_K4::ListeCodesParSpecialite_CCAM_K4(lngSpecialite, actes);
    if (r < 0) {
        AfficheErreurCCAM(r, QStringLiteral("ListeCodesParSpecialite_CCAM_K4"));
        return;
    }
    ajouterActes(currentfpList, actes, r);
    if (r == 0)
        currentfpList->SignalerAucunActe();
}
