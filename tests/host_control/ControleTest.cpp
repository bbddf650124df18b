/*
 * Readies the control and the scripted engine before each test, and supplies the table of text
 * methods along with a check that one opening and one closing frame the engine calls.
 */
#include "ControleTest.h"

const std::vector<MethodeNommee> methodesTexte = {
    {"GetLibelleCodeCCAM", &ctlCCAM_K4::GetLibelleCodeCCAM},
    {"GetLibelleLongCodeCCAM", &ctlCCAM_K4::GetLibelleLongCodeCCAM},
    {"GetModificateursActeCCAM", &ctlCCAM_K4::GetModificateursActeCCAM},
    {"GetListeCompatibilitesActeCCAM", &ctlCCAM_K4::GetListeCompatibilitesActeCCAM},
    {"GetCodeRegroupementActeCCAM", &ctlCCAM_K4::GetCodeRegroupementActeCCAM},
    {"GetLPrixCodeCCAM", &ctlCCAM_K4::GetLPrixCodeCCAM},
    {"GetLPrixAvecModificateurCodeCCAM", &ctlCCAM_K4::GetLPrixAvecModificateurCodeCCAM},
    {"GetModificateursCompletCCAM", &ctlCCAM_K4::GetModificateursCompletCCAM},
};

void ControleTest::SetUp()
{
    SE::reset();
    // Scripted after the reset, which clears earlier answers.
    SE::setAnswer("Connection_CCAM_K4", reponse(1));
    controle.setCheminSESAMIni(chemin);
}

QStringList ControleTest::appelsEntreOuvertureEtFermeture() const
{
    QStringList appels = SE::calls();
    EXPECT_EQ(appels.count(QStringLiteral("DeConnection_CCAM_K4()")), 1) << appels.join('\n').toStdString();
    EXPECT_EQ(SE::callNames().count(QStringLiteral("Connection_CCAM_K4")), 1) << appels.join('\n').toStdString();
    // The size is tested first because first() and last() need a non-empty list.
    if (appels.size() < 2 || !appels.first().startsWith("Connection_CCAM_K4(") ||
        appels.last() != "DeConnection_CCAM_K4()") {
        ADD_FAILURE() << "not opened first and closed last: " << appels.join('\n').toStdString();
        return appels;
    }
    // Drops both ends: of three calls, mid(1, 1) keeps the middle one.
    return appels.mid(1, appels.size() - 2);
}
