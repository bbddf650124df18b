// Activity and phase filters: the colour of the tree's act leaves and the
// filter texts the searches hand to the engine.

#include "AccesMoteurCCAM.h"
#include "ArbreCCAM.h"
#include "ModuleCCAM.h"
#include "NoeudArbreCCAM.h"
#include "frmSelectCCAM.h"

#include <QCheckBox>
#include <QComboBox>

using namespace ModuleCCAM;

bool frmSelectCCAM::activiteCochee(int index) const
{
    return m_chkActivite[index]->checkState() == Qt::Checked;
}

QColor frmSelectCCAM::CouleurActe(const QString &codeActe)
{
    // Each test runs only while the act still passes: one to four engine
    // calls the first time, none once the answers are kept.
    CacheCouleurs::Reponses &r = m_couleurs.de(codeActe);
    QString code = codeActe;

    if (gUseSrt == 1) {
        // A failure is not reported and counts as an SRT act.
        if (!r.srt)
            r.srt = ccam_K4::IsSRT_CCAM_K4(code);
        if (*r.srt == 0)
            return QColor(CouleurNoire);
    }

    if (!r.activites) {
        QString activites;
        const int32_t ra = ccam_K4::Activite_CCAM_K4(code, activites);
        if (SansErreur(ra, QStringLiteral("Activite_CCAM")))
            r.activites = CacheCouleurs::groupesActivites(activites);
    }
    if (r.activites) {
        const uint8_t coches = uint8_t((activiteCochee(0) ? 1 : 0) | (activiteCochee(1) ? 2 : 0) |
                                       (activiteCochee(2) ? 4 : 0));
        if ((*r.activites & coches) == 0)
            return QColor(CouleurNoire);
    }

    if (!r.phases) {
        QString phases;
        const int32_t rp = ccam_K4::Phase_CCAM_K4(code, phases);
        if (SansErreur(rp, QStringLiteral("Phase_CCAM")))
            r.phases = CacheCouleurs::phases(phases);
    }
    if (const int k = cboPhase->currentIndex(); r.phases && k > 0 && (*r.phases & (1u << (k - 1))) == 0)
        return QColor(CouleurNoire);

    if (chkRestrictionSpecialite->checkState() == Qt::Checked) {
        if (!r.specialite || r.specialiteDemandee != gSpecialite) {
            r.specialite.reset();
            const int32_t rs = ccam_K4::TestCodeSpecialite_CCAM_K4(code, gSpecialite);
            if (SansErreur(rs, QStringLiteral("TestCodeSpecialite_CCAM"))) {
                r.specialite = rs;
                r.specialiteDemandee = gSpecialite;
            }
        }
        if (r.specialite && *r.specialite == 0)
            return QColor(CouleurNoire);
    }
    return QColor(CouleurBleue);
}

void frmSelectCCAM::EditColor_TreeCCAM()
{
    // The leaves in the order they were added, as the tree lists them; only
    // a leaf whose colour changes is touched.
    for (CacheCouleurs::Feuille &f : m_couleurs.feuilles())
        f.noeud->setCouleur(CouleurActe(f.code).rgba());
}

void frmSelectCCAM::UpdateActivitePhase()
{
    gStrActivite.clear();
    if (activiteCochee(0))
        gStrActivite = QStringLiteral("1|2|3");
    if (activiteCochee(1)) {
        if (!gStrActivite.isEmpty())
            gStrActivite += QLatin1Char('|');
        gStrActivite += QLatin1Char('4');
    }
    if (activiteCochee(2)) {
        if (!gStrActivite.isEmpty())
            gStrActivite += QLatin1Char('|');
        gStrActivite += QLatin1Char('5');
    }
    gStrPhase = cboPhase->currentIndex() == 0 ? QStringLiteral("0|1|2|3") : cboPhase->currentText();
}

void frmSelectCCAM::rafraichirApresFiltre()
{
    // The tree at once; of the searches only the shown mode's, the others
    // when they are next shown (the user sees the same rows).
    EditColor_TreeCCAM();
    for (int k = 1; k < 4; ++k)
        m_perime[k] = true;
    rafraichirSiPerime(modeCoche());
}

void frmSelectCCAM::rafraichirSiPerime(int index)
{
    if (index < 1 || index > 3 || !m_perime[index])
        return;
    m_perime[index] = false;
    switch (index) {
    case 1:
        blnRechercheAuto = true;
        BoutonRechercheLexico_Click();
        break;
    case 2:
        Deb_Change();
        break;
    case 3:
        blnRechercheAuto = true;
        BoutonRechercheSynthese_Click();
        break;
    default:
        break;
    }
}

void frmSelectCCAM::chkActivite_Click(int)
{
    // The loading sequence sets the filters: nothing to refresh yet.
    if (!blnFormChargee)
        return;
    UpdateActivitePhase();
    rafraichirApresFiltre();
}

void frmSelectCCAM::cboPhase_Click()
{
    if (!blnFormChargee)
        return;
    UpdateActivitePhase();
    rafraichirApresFiltre();
}

void frmSelectCCAM::chkRestrictionSpecialite_Click()
{
    if (!blnFormChargee)
        return;
    rafraichirApresFiltre();
}
