// The test-only clicker: a check that fails closes the dialog, so Start
// returns and the test reports why instead of hanging.

#include "ScriptedEngine.h"
#include "ccam_selector_c.h"
#include "cliqueur.h"

#include <gtest/gtest.h>

#include <string>

// Runs first (tests run in the order they are written), before the interface
// makes the application.
TEST(Cliqueur, SansApplicationQt) { EXPECT_EQ(cliqueur_armer("f", "b", 10), -1); }

TEST(Cliqueur, CliqueOuFermeLeDialogue)
{
    struct Cas {
        const char *fenetre, *bouton;
        int delai;
        int reussi;
        const char *raison;
        const char *code; // CodeCCAMSelected after Start
    };
    const Cas cas[] = {
        {"frmSelectCCAM", "cmdAnnuler(0)", 10000, 1, "", ""},                  // "&Annuler", as a user would
        {"frmSelectCCAM", "inexistant", 10000, 0, "bouton introuvable ou inactif", ""},
        {"fenetreAbsente", "cmdAnnuler(1)", 300, 0, "la fenêtre ne s'est pas ouverte à temps", ""},
    };
    ccam_ctl *ctl = nullptr;
    ASSERT_EQ(ccam_ctl_creer(&ctl), CCAM_CTL_OK) << ccam_ctl_erreur_texte();
    ccam_ctl_messages([](void *, int, const char *, const char *) {}, nullptr);
    for (const Cas &c : cas) {
        SCOPED_TRACE(std::string(c.fenetre) + " " + c.bouton);
        ScriptedEngine::reset();
        ScriptedEngine::Answer connexion;
        connexion.result = 1;
        ScriptedEngine::setAnswer("Connection_CCAM_K4", connexion);
        ASSERT_EQ(ccam_ctl_ecrire_texte_nom(ctl, "CodeCCAMSelected", "ABCD001"), CCAM_CTL_OK);
        ASSERT_EQ(cliqueur_armer(c.fenetre, c.bouton, c.delai), 0);
        ASSERT_EQ(ccam_ctl_invoquer_nom(ctl, "Start", nullptr), CCAM_CTL_OK) << ccam_ctl_erreur_texte();
        EXPECT_EQ(cliqueur_reussi(), c.reussi);
        EXPECT_STREQ(cliqueur_raison(), c.raison);
        char *code = nullptr;
        ASSERT_EQ(ccam_ctl_lire_texte_nom(ctl, "CodeCCAMSelected", &code), CCAM_CTL_OK);
        EXPECT_STREQ(code, c.code);
        ccam_ctl_liberer(code);
    }
    EXPECT_EQ(ccam_ctl_detruire(ctl), CCAM_CTL_OK);
}

int main(int argc, char **argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
