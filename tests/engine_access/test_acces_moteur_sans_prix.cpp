// An engine without the price entry points.

#include "AccesMoteurCCAM.h"
#include "ScriptedEngine.h"
#include "ServicesDeTest.h"

#include <gtest/gtest.h>

TEST(MoteurSansPrix, EntreeManquanteEnErreurDAutomation)
{
    ServicesDeTest::Installation services;
    ScriptedEngine::reset();
    // The probe answers for one entry at a time, in a library that is itself present. It does not
    // call the engine either, since the call list at the end holds a single call.
    EXPECT_FALSE(ccam_K4::EntreeDisponible("GetPrixUnitaireActeSupplement_CCAM_K4"));
    EXPECT_TRUE(ccam_K4::EntreeDisponible("Libelle_CCAM_K4"));

    QString code = "ABCD001", date = "20240101", grille = "1";
    std::vector<Enregistrement2> prix;
    try {
        ccam_K4::GetPrixUnitaireActeSupplement_CCAM_K4(code, 1, 0, date, grille, prix);
        FAIL() << "no error";
    } catch (const AutomationError &e) {
        EXPECT_EQ(e.code(), AutomationError::PointEntreeIntrouvable);
        EXPECT_TRUE(e.texte().contains("GetPrixUnitaireActeSupplement_CCAM_K4")) << e.what();
    }
    // Asked again: the same error, not a stale binding.
    std::vector<Enregistrement4> montants;
    EXPECT_THROW(ccam_K4::GetModificateurMontant_CCAM_K4(date, grille, montants), AutomationError);
    QString libelle;
    // Two failed bindings do not spoil an entry that exists. With no answer scripted since the
    // reset, the engine's result here is 0.
    EXPECT_EQ(ccam_K4::Libelle_CCAM_K4(code, libelle), 0);
    EXPECT_TRUE(services.boites.empty());
    EXPECT_EQ(ScriptedEngine::callNames(), QStringList{"Libelle_CCAM_K4"});
}
