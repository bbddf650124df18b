// No engine library at all.

#include "AccesMoteurCCAM.h"
#include "ServicesDeTest.h"

#include <gtest/gtest.h>

TEST(MoteurAbsent, BibliothequeIntrouvableEnErreurDAutomation)
{
    ServicesDeTest::Installation services;
    EXPECT_FALSE(ccam_K4::EntreeDisponible("Libelle_CCAM_K4"));
    // The second pass repeats the attempt after a failure: a library that was not found must give
    // the same error again.
    for (int essai = 0; essai < 2; ++essai) {
        try {
            ConnexionMoteurCCAM connexion(0, "SESAM.INI");
            FAIL() << "no error";
        } catch (const AutomationError &e) {
            EXPECT_EQ(e.code(), AutomationError::FichierIntrouvable);
            EXPECT_TRUE(e.texte().contains("libS_CCAMK4.so")) << e.what();
        }
    }
    QString code = "X", libelle;
    EXPECT_THROW(ccam_K4::Libelle_CCAM_K4(code, libelle), AutomationError);
    // The failures reach the caller as exceptions only, without a message box.
    EXPECT_TRUE(services.boites.empty());
}
