// The five lookups, and the opening and closing every text method shares.

#include "ControleTest.h"

#include "ModuleCCAM.h"
#include "ccam_K4.h"

using ModuleCCAM::gCodeActe;
using ModuleCCAM::gDateReference;
using ModuleCCAM::gUseSrt;

namespace {

// Drives the text methods of ctlCCAM_K4 against a scripted engine and compares three things: the
// returned text, the message boxes shown and the engine calls made. A test scripts answers by
// entry name, sets properties on controle, calls a method, often through a member pointer, then
// reads the call log. The module variables gCodeActe, gDateReference and gUseSrt outlive a call,
// so gDateReference is given an old value first where a test checks who writes it.
class Libelles : public ControleTest {};

} // namespace

// The sign of the engine's result picks the path: above zero it counts the records to read, zero
// means nothing found, below zero leads to GetLastError_CCAM_K4 and one box. For the labels a
// positive value other than 1 will do, as the row with result 3 and one text shows.
TEST_F(Libelles, RechercheSelonLaReponseDuMoteur)
{
    struct Cas {
        const char *nom;
        MethodeTexte methode;
        const char *entree;
        SE::Answer reponse;
        QString attendu;
        QStringList appels;       // between opening and closing
        // Kept apart from entree because the box title can differ from the entry name:
        // LibelleLong_CCAM_K4 fails under the title LibelleLong_CCAM.
        QString sourceErreur;     // "" when no box
    };
    const QString code = " abCD001 "; // passed as the host wrote it
    // Fields are trimmed, the third is dropped and the rest is joined with bars: {" A ", " x ",
    // "note"} and {"B", "y", ""} give "A|x|B|y". With a result of 1 the same records give just
    // "A|x".
    const std::vector<QStringList> deux = {{" A ", " x ", "note"}, {"B", "y", ""}};
    // Three records to show that a later one replaces an earlier one: with a result of 3 the text
    // is that of the last, "R3|trois" after trimming.
    const std::vector<QStringList> trois = {{"R1", "un", ""}, {"R2", "deux", ""}, {" R3 ", " trois ", ""}};
    const std::vector<Cas> cas = {
        {"libellé", &ctlCCAM_K4::GetLibelleCodeCCAM, "Libelle_CCAM_K4", reponse(1, {"Libellé court"}),
         "Libellé court", {"Libelle_CCAM_K4( abCD001 )"}, ""},
        {"libellé inconnu", &ctlCCAM_K4::GetLibelleCodeCCAM, "Libelle_CCAM_K4", reponse(0, {"ignoré"}),
         "Acte Inconnu !", {"Libelle_CCAM_K4( abCD001 )"}, ""},
        {"libellé en erreur", &ctlCCAM_K4::GetLibelleCodeCCAM, "Libelle_CCAM_K4", reponse(-2, {"reste"}), "reste",
         {"Libelle_CCAM_K4( abCD001 )", "GetLastError_CCAM_K4()"}, "Libelle_CCAM_K4"},
        {"libellé long", &ctlCCAM_K4::GetLibelleLongCodeCCAM, "LibelleLong_CCAM_K4", reponse(3, {"Très long"}),
         "Très long", {"LibelleLong_CCAM_K4( abCD001 )"}, ""},
        {"libellé long inconnu", &ctlCCAM_K4::GetLibelleLongCodeCCAM, "LibelleLong_CCAM_K4", reponse(0),
         "Acte Inconnu !", {"LibelleLong_CCAM_K4( abCD001 )"}, ""},
        {"libellé long en erreur", &ctlCCAM_K4::GetLibelleLongCodeCCAM, "LibelleLong_CCAM_K4", reponse(-1), "",
         {"LibelleLong_CCAM_K4( abCD001 )", "GetLastError_CCAM_K4()"}, "LibelleLong_CCAM"},
        {"modificateurs", &ctlCCAM_K4::GetModificateursActeCCAM, "GetModificateurActe_CCAM_K4", reponse(2, {}, deux),
         "A|x|B|y", {"GetModificateurActe_CCAM_K4( abCD001 |1)"}, ""},
        {"modificateurs : aucun", &ctlCCAM_K4::GetModificateursActeCCAM, "GetModificateurActe_CCAM_K4",
         reponse(0, {}, deux), "", {"GetModificateurActe_CCAM_K4( abCD001 |1)"}, ""},
        {"modificateurs en erreur", &ctlCCAM_K4::GetModificateursActeCCAM, "GetModificateurActe_CCAM_K4",
         reponse(-4, {}, deux), "", {"GetModificateurActe_CCAM_K4( abCD001 |1)", "GetLastError_CCAM_K4()"},
         "GetModificateurActe_CCAM 1"},
        {"compatibilités", &ctlCCAM_K4::GetListeCompatibilitesActeCCAM, "ListeCodeAssociationActeDate_CCAM_K4",
         reponse(2, {}, deux), "A|x|B|y", {"ListeCodeAssociationActeDate_CCAM_K4( abCD001 |1|20230101)"}, ""},
        {"compatibilités : un seul lu", &ctlCCAM_K4::GetListeCompatibilitesActeCCAM,
         "ListeCodeAssociationActeDate_CCAM_K4", reponse(1, {}, deux), "A|x",
         {"ListeCodeAssociationActeDate_CCAM_K4( abCD001 |1|20230101)"}, ""},
        {"compatibilités en erreur", &ctlCCAM_K4::GetListeCompatibilitesActeCCAM,
         "ListeCodeAssociationActeDate_CCAM_K4", reponse(-1, {}, deux), "",
         {"ListeCodeAssociationActeDate_CCAM_K4( abCD001 |1|20230101)", "GetLastError_CCAM_K4()"},
         "ListeCodeAssociationActeDate_CCAM_K4"},
        {"regroupement : le dernier gagne", &ctlCCAM_K4::GetCodeRegroupementActeCCAM, "GetCodeRegroupement_CCAM_K4",
         reponse(3, {}, trois), "R3|trois", {"GetCodeRegroupement_CCAM_K4( abCD001 |1|20230101)"}, ""},
        {"regroupement : aucun", &ctlCCAM_K4::GetCodeRegroupementActeCCAM, "GetCodeRegroupement_CCAM_K4",
         reponse(0, {}, trois), "", {"GetCodeRegroupement_CCAM_K4( abCD001 |1|20230101)"}, ""},
        {"regroupement en erreur", &ctlCCAM_K4::GetCodeRegroupementActeCCAM, "GetCodeRegroupement_CCAM_K4",
         reponse(-9, {}, trois), "", {"GetCodeRegroupement_CCAM_K4( abCD001 |1|20230101)", "GetLastError_CCAM_K4()"},
         "GetCodeRegroupement_CCAM"},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        // The fixture is set up again by hand, since the exact call list and the number of boxes
        // are compared row by row.
        SetUp();
        services.boites.clear();
        SE::setAnswer(c.entree, c.reponse);
        // Scripted for the successful rows too: the text must stay unused unless the result is
        // negative.
        SE::setLastError("Erreur du moteur");
        controle.setCodeCCAMSelected(code);
        controle.setDateReference("20230101");
        EXPECT_EQ((controle.*c.methode)(), c.attendu);
        EXPECT_EQ(appelsEntreOuvertureEtFermeture(), c.appels);
        if (c.sourceErreur.isEmpty()) {
            EXPECT_TRUE(services.boites.empty());
        } else {
            // ASSERT and not EXPECT, because the next lines index the first box.
            ASSERT_EQ(services.boites.size(), 1u);
            EXPECT_EQ(services.boites[0].titre, "Anomalie (" + c.sourceErreur + ")");
            EXPECT_EQ(services.boites[0].texte,
                      QString("Anomalie n°%1\r\nErreur du moteur").arg(c.reponse.result));
        }
        // The module variable keeps the spaces and the case of the host's code.
        EXPECT_EQ(gCodeActe, code);
    }
}

TEST_F(Libelles, ReponseIllisibleSuitLeCheminDErreurDeLAppelant)
{
    // More records announced than filled: refused at the boundary, then the
    // caller's own error box, with the reason instead of the engine's text.
    SE::Answer a = reponse(2, {}, {{"A", "x", ""}});
    // The fault makes the boundary refuse the answer although its result, 2, is positive.
    a.fault = SE::Fault::CountTooLarge;
    SE::setAnswer("GetModificateurActe_CCAM_K4", a);
    controle.setCodeCCAMSelected("ABCD001");
    EXPECT_EQ(controle.GetModificateursActeCCAM(), "");
    ASSERT_EQ(services.boites.size(), 1u);
    EXPECT_EQ(services.boites[0].titre, "Anomalie (GetModificateurActe_CCAM 1)");
    EXPECT_TRUE(services.boites[0].texte.startsWith(QString("Anomalie n°%1\r\n").arg(CCAM_K4_RESULT_INVALID_ANSWER)));
    EXPECT_TRUE(services.boites[0].texte.contains("GetModificateurActe_CCAM_K4"));
    // No GetLastError_CCAM_K4 call here: the engine itself reported no failure, so it has no text
    // to give.
    EXPECT_EQ(appelsEntreOuvertureEtFermeture(), QStringList{"GetModificateurActe_CCAM_K4(ABCD001|1)"});

    // A NULL label: the label method returns "" after its box, not garbage.
    SE::reset();
    // The reset drops the scripted answers, so the opening must be scripted again; controle keeps
    // its act code.
    SE::setAnswer("Connection_CCAM_K4", reponse(1));
    SE::Answer l = reponse(1);
    l.fault = SE::Fault::NullText;
    SE::setAnswer("Libelle_CCAM_K4", l);
    services.boites.clear();
    EXPECT_EQ(controle.GetLibelleCodeCCAM(), "");
    ASSERT_EQ(services.boites.size(), 1u);
    EXPECT_EQ(services.boites[0].titre, "Anomalie (Libelle_CCAM_K4)");
}

// The empty code is acted on only after the opening, so the engine is opened and closed with no
// lookup between.
TEST_F(Libelles, SansActeOuvreEtFermeSansRienDemander)
{
    for (const MethodeNommee &m : methodesTexte) {
        if (QString(m.nom) == "GetModificateursCompletCCAM")
            continue; // needs no act
        SCOPED_TRACE(m.nom);
        SetUp();
        controle.setCodeCCAMSelected("");
        EXPECT_EQ((controle.*m.methode)(), "");
        EXPECT_EQ(appelsEntreOuvertureEtFermeture(), QStringList());
        EXPECT_TRUE(services.boites.empty());
    }
}

// The two refusals differ: 0 gives one box and no request for the engine's text, while -3 gives
// the engine's text and a second box showing the path, empty here.
TEST_F(Libelles, OuvertureRefuseePourChaqueMethode)
{
    for (const MethodeNommee &m : methodesTexte)
        for (const int32_t refus : {0, -3}) {
            SCOPED_TRACE(std::string(m.nom) + " " + std::to_string(refus));
            SE::reset();
            SE::setAnswer("Connection_CCAM_K4", reponse(refus));
            SE::setLastError("SESAM.INI introuvable");
            services.boites.clear();
            controle.setCheminSESAMIni("");
            controle.setUseSrt(1);
            controle.setCodeCCAMSelected("ABCD001");
            EXPECT_EQ((controle.*m.methode)(), "");
            std::vector<Boite> attendues;
            QStringList appels{"Connection_CCAM_K4(0|1|1|)"};
            if (refus == 0) {
                attendues = {{Icone::Critique, "Anomalie", "Anomalie n°0 au cours de la connection..."}};
            } else {
                attendues = {{Icone::Critique, "Anomalie (Connection_CCAM_K4)", "Anomalie n°-3\r\nSESAM.INI introuvable"},
                             {Icone::Information, "Chemin du fichier SESAM.INI", ""}};
                appels << "GetLastError_CCAM_K4()";
            }
            EXPECT_EQ(services.boites, attendues);
            EXPECT_EQ(SE::calls(), appels); // never closed after a refused opening
            // Already copied when the opening is refused, so it is written before the connection
            // succeeds.
            EXPECT_EQ(gUseSrt, 1);
        }
}

TEST_F(Libelles, UseSrtEtCheminTransmisALOuverture)
{
    controle.setUseSrt(7);
    controle.setCodeCCAMSelected("X");
    controle.GetLibelleCodeCCAM();
    // UseSrt is the third argument and the path the fourth. value(0) yields an empty string on an
    // empty list, so a call that was not made fails the check instead of reading out of range.
    EXPECT_EQ(SE::calls().value(0), QString("Connection_CCAM_K4(0|1|7|%1)").arg(chemin));
    EXPECT_EQ(gUseSrt, 7);
}

TEST_F(Libelles, DateDuJourQuandDateReferenceEstVide)
{
    controle.setDateReference("");
    controle.setCodeCCAMSelected("ABCD001");
    // An old date is loaded first to prove that the method overwrites the variable and does not
    // reuse it.
    gDateReference = "19990101";
    controle.GetListeCompatibilitesActeCCAM();
    EXPECT_EQ(appelsEntreOuvertureEtFermeture(),
              QStringList{"ListeCodeAssociationActeDate_CCAM_K4(ABCD001|1|20240315)"});
    EXPECT_EQ(gDateReference, "20240315");

    SE::reset();
    SE::setAnswer("Connection_CCAM_K4", reponse(1));
    gDateReference = "19990101";
    controle.GetCodeRegroupementActeCCAM();
    EXPECT_EQ(appelsEntreOuvertureEtFermeture(), QStringList{"GetCodeRegroupement_CCAM_K4(ABCD001|1|20240315)"});
    EXPECT_EQ(gDateReference, "20240315");
}

TEST_F(Libelles, DateDeReferenceSelonLaMethode)
{
    // Which methods set gDateReference when the code is empty, or spaces only.
    struct Cas {
        MethodeTexte methode;
        QString code;
        bool dateEcrite;
        bool moteurInterroge;
    };
    // The first four rows show the order of steps. GetListeCompatibilitesActeCCAM writes the date
    // even for an empty code and lets spaces through to the engine; GetCodeRegroupementActeCCAM
    // stops on "" before the date, but on spaces after it, with no engine call.
    const std::vector<Cas> cas = {
        {&ctlCCAM_K4::GetListeCompatibilitesActeCCAM, "", true, false},
        {&ctlCCAM_K4::GetCodeRegroupementActeCCAM, "", false, false},
        {&ctlCCAM_K4::GetCodeRegroupementActeCCAM, "   ", true, false},
        {&ctlCCAM_K4::GetListeCompatibilitesActeCCAM, "   ", true, true},
        {&ctlCCAM_K4::GetLibelleCodeCCAM, "ABCD001", false, true},
        {&ctlCCAM_K4::GetLibelleLongCodeCCAM, "ABCD001", false, true},
        {&ctlCCAM_K4::GetModificateursActeCCAM, "ABCD001", false, true},
    };
    for (size_t i = 0; i < cas.size(); ++i) {
        SCOPED_TRACE(i);
        SetUp();
        gDateReference = "19990101";
        controle.setDateReference("20230505");
        controle.setCodeCCAMSelected(cas[i].code);
        (controle.*cas[i].methode)();
        // 19990101 surviving means the method left the variable alone; 20230505 means it copied
        // the property.
        EXPECT_EQ(gDateReference, cas[i].dateEcrite ? "20230505" : "19990101");
        EXPECT_EQ(appelsEntreOuvertureEtFermeture().size(), cas[i].moteurInterroge ? 1 : 0);
    }
}
