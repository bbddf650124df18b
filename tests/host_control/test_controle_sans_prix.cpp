// The control on an engine without the price entry points.

#include "ControleTest.h"

namespace {

// Runs the control on an engine that lacks several entry points, which must give an automation
// error in the methods that need them and leave a label lookup working. The absent entry is
// noticed only after the opening, so the engine has to be closed again before the error is
// reported.
class SansPrix : public ControleTest {};

} // namespace

TEST_F(SansPrix, MethodesDePrixEnErreurDAutomation)
{
    controle.setCodeCCAMSelected("ABCD001");
    controle.setModificateurs("F");
    for (const char *nom : {"GetLPrixCodeCCAM", "GetLPrixAvecModificateurCodeCCAM", "GetModificateursCompletCCAM",
                            "GetCodeRegroupementActeCCAM"}) {
        SCOPED_TRACE(nom);
        SetUp();
        const auto r = controle.Invoquer(ctlCCAM_K4::IdDeNom(nom));
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.codeErreur, AutomationError::PointEntreeIntrouvable);
        // The method with modifiers names the price entry, since it asks for the price before the
        // amounts.
        EXPECT_TRUE(r.texteErreur.contains(nom == QString("GetCodeRegroupementActeCCAM") ? "GetCodeRegroupement_CCAM_K4"
                                           : nom == QString("GetLPrixCodeCCAM") ||
                                                   nom == QString("GetLPrixAvecModificateurCodeCCAM")
                                               ? "GetPrixUnitaireActeSupplement_CCAM_K4"
                                               : "GetModificateurMontant_CCAM_K4"))
            << r.texteErreur.toStdString();
        EXPECT_EQ(appelsEntreOuvertureEtFermeture(), QStringList()); // opened, then closed
        EXPECT_TRUE(services.boites.empty());
    }
    // Called directly, the method throws; Invoquer turned the same error into a result.
    EXPECT_THROW(controle.GetLPrixCodeCCAM(), AutomationError);

    // The other methods do not need them.
    SetUp();
    SE::setAnswer("Libelle_CCAM_K4", reponse(1, {"Court"}));
    EXPECT_EQ(controle.GetLibelleCodeCCAM(), "Court");
}
