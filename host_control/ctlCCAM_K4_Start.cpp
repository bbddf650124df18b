// Start: the user chooses an act in the selection dialog; its code, labels,
// modifiers, base price and grouping are left in the properties.

#include "ctlCCAM_K4.h"

#include "AccesMoteurCCAM.h"
#include "ModuleCCAM.h"
#include "Montant.h"
#include "OuvertureMethode.h"
#include "Services.h"
#include "frmSelectCCAM.h"

using namespace ModuleCCAM;

namespace {

// The last record's price, "#####0.00" in the regional settings.
QString PrixDernierEnregistrement(const std::vector<Enregistrement2> &prix, int32_t n)
{
    QString texte;
    for (int32_t i = 0; i < n; ++i)
        texte = FormateDecimales(ConvertitEnDouble(SupprimeEspaces(prix[size_t(i)].Texte1)), 2);
    return texte;
}

// The last record's "code:label".
QString RegroupementDernierEnregistrement(const std::vector<Enregistrement3> &regroupements, int32_t n)
{
    QString texte;
    for (int32_t i = 0; i < n; ++i)
        texte = SupprimeEspaces(regroupements[size_t(i)].Texte1) + QLatin1Char(':') +
                SupprimeEspaces(regroupements[size_t(i)].Texte2);
    return texte;
}

} // namespace

void ctlCCAM_K4::Start()
{
    // Held over the dialog: every engine call the dialog makes runs inside it.
    const auto ouverture = OuvertureMethode::tarifs(*this);
    if (!ouverture.ouverte())
        return;

    QString libelleSpecialite;
    int32_t typeSpecialite = 0;
    const int32_t rs = ccam_K4::LibelleSpecialite_CCAM_K4(m_SpecialitePraticien, libelleSpecialite, typeSpecialite);
    if (!SansErreur(rs, QStringLiteral("LibelleSpecialite_CCAM_K4")))
        return;
    gSpecialite = m_SpecialitePraticien;
    gLibelleSpecialite = libelleSpecialite;
    gTypeSpecialite = typeSpecialite;

    gDateReference = DateReferenceOuAujourdhui(m_DateReference);
    gPrixDisponibles = true;
    gCodeActe = m_CodeCCAMSelected.toUpper();
    if (gCodeActe.size() < 13)
        gCodeActe = gCodeActe.leftJustified(13, QLatin1Char(' '));

    frmSelectCCAM &dialogue = frmSelectCCAM::instance();
    const bool accepte = dialogue.exec() == QDialog::Accepted;
    if (dialogue.ErreurAutomation())
        throw *dialogue.ErreurAutomation();

    m_CodeCCAMSelected = dialogue.CodeCCAMSelected();
    // Only an act the practitioner validated counts as chosen.
    if (const QString choisi = m_CodeCCAMSelected.trimmed(); accepte && !choisi.isEmpty())
        Services::actesFrequents().enregistrer(choisi, Services::date().aujourdhui());
    // Handed to the engine as the dialog gave it: neither upper-cased nor padded.
    QString code = m_CodeCCAMSelected;
    const bool codeRenseigne = !SupprimeEspaces(code).isEmpty();

    m_LibelleCourtCodeCCAM.clear();
    m_LibelleLongCodeCCAM.clear();
    if (codeRenseigne) {
        m_LibelleCourtCodeCCAM = LibelleActe(code);
        m_LibelleLongCodeCCAM = LibelleLongActe(code);
    }

    m_Modificateurs.clear();
    m_ModificateursActivite1.clear();
    m_ModificateursActivite4.clear();
    m_ModificateursActivite5.clear();
    // Blanks count as a code here, as the dialog could hand one over.
    if (!code.isEmpty()) {
        std::vector<Enregistrement3> modificateurs;
        const int32_t r = ccam_K4::ListeModificateurs_CCAM_K4(modificateurs);
        if (SansErreur(r, QStringLiteral("ListeModificateurs_CCAM")))
            m_Modificateurs = ListePaires(modificateurs);

        const struct {
            int32_t activite;
            QString *propriete;
        } activites[] = {{1, &m_ModificateursActivite1}, {4, &m_ModificateursActivite4},
                         {5, &m_ModificateursActivite5}};
        for (const auto &a : activites) {
            const int32_t ra = ccam_K4::GetModificateurActe_CCAM_K4(code, a.activite, modificateurs);
            if (SansErreur(ra, QStringLiteral("GetModificateurActe_CCAM %1").arg(a.activite)))
                *a.propriete = ListePaires(modificateurs);
        }
    }

    m_PrixBaseCCAM.clear();
    if (codeRenseigne) {
        std::vector<Enregistrement2> prix;
        const int32_t r =
            ccam_K4::GetPrixUnitaireActeSupplement_CCAM_K4(code, 1, 0, gDateReference, gGrilleTarifaire, prix);
        if (SansErreur(r, QStringLiteral("GetPrixUnitaireActeSupplement_CCAM")))
            m_PrixBaseCCAM = PrixDernierEnregistrement(prix, r);
    }

    m_RegroupementCCAM.clear();
    if (codeRenseigne) {
        std::vector<Enregistrement3> regroupements;
        const int32_t r = ccam_K4::GetCodeRegroupement_CCAM_K4(code, 1, gDateReference, regroupements);
        if (SansErreur(r, QStringLiteral("GetCodeRegroupement_CCAM")))
            m_RegroupementCCAM = RegroupementDernierEnregistrement(regroupements, r);
    }
}
