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
    // runs here, once, whichever mode was shown. Its list is replaced below:
    // a search a filter click left is not run.
    m_perime[1] = false;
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
    currentfpList->Vider();
    // Read once per showing: the list takes no filter.
    if (!m_specialiteLue || m_specialiteDesActes != lngSpecialite) {
        std::vector<Enregistrement3> actes;
        const int32_t r = ccam_K4::ListeCodesParSpecialite_CCAM_K4(lngSpecialite, actes);
        if (r < 0) {
            AfficheErreurCCAM(r, QStringLiteral("ListeCodesParSpecialite_CCAM_K4"));
            return;
        }
        m_actesSpecialite = actesDeListe(actes, r);
        m_specialiteLue = true;
        m_specialiteDesActes = lngSpecialite;
    }
    ajouterLignes(currentfpList, m_actesSpecialite);
    // Also when read from memory: the engine found none in this showing.
    if (m_actesSpecialite.empty())
        currentfpList->SignalerAucunActe();
}
