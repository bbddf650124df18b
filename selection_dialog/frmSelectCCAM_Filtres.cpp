// Activity and phase filters: the colour of the tree's act leaves and the
// filter texts the searches hand to the engine.

#include "AccesMoteurCCAM.h"
#include "ArbreCCAM.h"
#include "ModuleCCAM.h"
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
    // Each test runs only while the act still passes: one to four engine calls.
    QString code = codeActe;

    if (gUseSrt == 1 && ccam_K4::IsSRT_CCAM_K4(code) == 0)
        return QColor(CouleurNoire);

    QString activites;
    const int32_t ra = ccam_K4::Activite_CCAM_K4(code, activites);
    if (SansErreur(ra, QStringLiteral("Activite_CCAM"))) {
        bool passe = false;
        for (const QString &piece : activites.split(QLatin1Char('|'))) {
            if (piece == QLatin1String("1") || piece == QLatin1String("2") || piece == QLatin1String("3"))
                passe = passe || activiteCochee(0);
            else if (piece == QLatin1String("4"))
                passe = passe || activiteCochee(1);
            else if (piece == QLatin1String("5"))
                passe = passe || activiteCochee(2);
        }
        if (!passe)
            return QColor(CouleurNoire);
    }

    QString phases;
    const int32_t rp = ccam_K4::Phase_CCAM_K4(code, phases);
    if (const int k = cboPhase->currentIndex(); SansErreur(rp, QStringLiteral("Phase_CCAM")) && k != 0) {
        bool passe = false;
        for (const QString &piece : phases.split(QLatin1Char('|'))) {
            bool lu = false;
            const int phase = piece.trimmed().toInt(&lu);
            // A piece that is not a number matches no phase.
            if (lu && phase == k - 1) {
                passe = true;
                break;
            }
        }
        if (!passe)
            return QColor(CouleurNoire);
    }

    if (chkRestrictionSpecialite->checkState() == Qt::Checked) {
        const int32_t rs = ccam_K4::TestCodeSpecialite_CCAM_K4(code, gSpecialite);
        if (SansErreur(rs, QStringLiteral("TestCodeSpecialite_CCAM")) && rs == 0)
            return QColor(CouleurNoire);
    }
    return QColor(CouleurBleue);
}

void frmSelectCCAM::EditColor_TreeCCAM()
{
    const size_t n = m_noeuds.size();
    for (size_t i = 0; i < n; ++i) {
        QTreeWidgetItem *node = m_noeuds[i];
        const QString cle = node->data(0, Qt::UserRole).toString();
        if (cle.startsWith(QLatin1Char('B')))
            node->setForeground(0, QBrush(CouleurActe(cle.mid(1))));
    }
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
    EditColor_TreeCCAM();
    Deb_Change();
    blnRechercheAuto = true;
    BoutonRechercheLexico_Click();
    blnRechercheAuto = true;
    BoutonRechercheSynthese_Click();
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
