// The access layer against the scripted engine, through the real dlopen path.

#include "AccesMoteurCCAM.h"
#include "ScriptedEngine.h"
#include "ServicesDeTest.h"
#include "ccam_K4.h"

#include <gtest/gtest.h>

#include <functional>

using ServicesDeTest::Boite;
using Icone = ServiceMessages::Icone;
namespace SE = ScriptedEngine;

namespace {

// Gives a test a cleared engine script and a fresh recorder of message boxes, as GoogleTest builds
// a new fixture object for each test. Tests that loop over a table of cases stay within one
// fixture, so they clear the boxes, and where needed the script, themselves.
class AccesMoteur : public ::testing::Test {
protected:
    void SetUp() override { SE::reset(); }
    ServicesDeTest::Installation services;
};

// Flattens records into one comparable text: fields joined by commas, records by semicolons, so
// one three-field record gives x,y,z. The branches not taken are discarded for the given type, so
// a record without Texte3 or Texte4 still compiles; a type other than the first two must have four
// texts.
template <typename R> QString joint(const std::vector<R> &liste)
{
    QStringList textes;
    for (const R &r : liste) {
        if constexpr (std::is_same_v<R, Enregistrement2>)
            textes << r.Texte1 + "," + r.Texte2;
        else if constexpr (std::is_same_v<R, Enregistrement3>)
            textes << r.Texte1 + "," + r.Texte2 + "," + r.Texte3;
        else
            textes << r.Texte1 + "," + r.Texte2 + "," + r.Texte3 + "," + r.Texte4;
    }
    return textes.join(';');
}

} // namespace

TEST_F(AccesMoteur, ChaqueEntreeRecoitSesArgumentsDansLOrdreEtRendSesSorties)
{
    // Every wrapper with distinct values: the engine sees them in declared
    // order, its first input text is rewritten to "R" and copied back, its
    // outputs (texts, numbers, records) come back.
    struct Cas {
        // Name under which the answer is scripted; it also selects the output values in the loop
        // below.
        const char *entree;
        std::function<QString()> appel; // the result, then the texts that came back after it
        // The call as the engine logs it: inputs joined by |, without the output arguments.
        QString appelRecu;
        // Result, a colon, then the texts read after the call, joined by /.
        QString rendu;
    };
    // The lambdas hold these by reference, so the loop can refill them before a call and the
    // lambda reads them after it.
    QString a, b, c, d, e, f, g, sortie1, sortie2;
    int32_t n = 0;
    std::vector<Enregistrement2> r2;
    std::vector<Enregistrement3> r3;
    std::vector<Enregistrement4> r4;
    // A result of 1 with the texts R and o1 gives 1:R/o1.
    const auto texte = [&](int32_t r, const QStringList &rendus) { return QString::number(r) + ":" + rendus.join('/'); };
    // The wrapper is called in its own statement before texte() because the order in which
    // arguments are evaluated is unspecified: in a single expression the variables could be copied
    // before the call changes them.
    const std::vector<Cas> cas = {
        {"Connection_CCAM_K4", [&] { const int32_t r = ccam_K4::Connection_CCAM_K4(0, 1, 5, a);
             return texte(r, {a}); },
         "Connection_CCAM_K4(0|1|5|a)", "1:R"},
        {"Libelle_CCAM_K4", [&] { const int32_t r = ccam_K4::Libelle_CCAM_K4(a, sortie1);
             return texte(r, {a, sortie1}); },
         "Libelle_CCAM_K4(a)", "1:R/o1"},
        {"LibelleLong_CCAM_K4", [&] { const int32_t r = ccam_K4::LibelleLong_CCAM_K4(a, sortie1);
             return texte(r, {a, sortie1}); },
         "LibelleLong_CCAM_K4(a)", "1:R/o1"},
        {"Note_CCAM_K4", [&] { const int32_t r = ccam_K4::Note_CCAM_K4(a, sortie1);
             return texte(r, {a, sortie1}); }, "Note_CCAM_K4(a)",
         "1:R/o1"},
        {"NoteNoeud_CCAM_K4", [&] { const int32_t r = ccam_K4::NoteNoeud_CCAM_K4(42, sortie1);
             return texte(r, {sortie1}); },
         "NoteNoeud_CCAM_K4(42)", "1:o1"},
        {"Type_CCAM_K4",
         [&] { const int32_t r = ccam_K4::Type_CCAM_K4(a, n, sortie1);
             // The number is this entry's first output and the text its second, hence 7 then o2.
             return texte(r, {a, QString::number(n), sortie1}); },
         "Type_CCAM_K4(a)", "1:R/7/o2"},
        {"ArborescenceCode_CCAM_K4", [&] { const int32_t r = ccam_K4::ArborescenceCode_CCAM_K4(a, sortie1);
             return texte(r, {a, sortie1}); },
         "ArborescenceCode_CCAM_K4(a)", "1:R/o1"},
        {"Activite_CCAM_K4", [&] { const int32_t r = ccam_K4::Activite_CCAM_K4(a, sortie1);
             return texte(r, {a, sortie1}); },
         "Activite_CCAM_K4(a)", "1:R/o1"},
        {"Phase_CCAM_K4", [&] { const int32_t r = ccam_K4::Phase_CCAM_K4(a, sortie1);
             return texte(r, {a, sortie1}); }, "Phase_CCAM_K4(a)",
         "1:R/o1"},
        {"ActionARendre_CCAM_K4", [&] { const int32_t r = ccam_K4::ActionARendre_CCAM_K4(a, sortie1);
             return texte(r, {a, sortie1}); },
         "ActionARendre_CCAM_K4(a)", "1:R/o1"},
        {"IsSRT_CCAM_K4", [&] { const int32_t r = ccam_K4::IsSRT_CCAM_K4(a);
             return texte(r, {a}); }, "IsSRT_CCAM_K4(a)", "1:R"},
        {"LibelleSpecialite_CCAM_K4",
         [&] { const int32_t r = ccam_K4::LibelleSpecialite_CCAM_K4(9, sortie1, n);
             // Here the text comes first and the number second, the reverse of Type_CCAM_K4.
             return texte(r, {sortie1, QString::number(n)}); },
         "LibelleSpecialite_CCAM_K4(9)", "1:o1/8"},
        {"TestCodeSpecialite_CCAM_K4", [&] { const int32_t r = ccam_K4::TestCodeSpecialite_CCAM_K4(a, 9);
             return texte(r, {a}); },
         "TestCodeSpecialite_CCAM_K4(a|9)", "1:R"},
        {"ListeCodesParSpecialite_CCAM_K4", [&] { const int32_t r = ccam_K4::ListeCodesParSpecialite_CCAM_K4(9, r3);
             return texte(r, {joint(r3)}); },
         "ListeCodesParSpecialite_CCAM_K4(9)", "1:x,y,z"},
        {"Version_CCAM_K4", [&] { const int32_t r = ccam_K4::Version_CCAM_K4(sortie1, sortie2);
             // This entry has no input text, so the rewrite to R has nothing to act on and both
             // outputs are texts.
             return texte(r, {sortie1, sortie2}); },
         "Version_CCAM_K4()", "1:o1/o2"},
        {"ArbreNoeudCode_CCAM_K4", [&] { const int32_t r = ccam_K4::ArbreNoeudCode_CCAM_K4(a, r3);
             return texte(r, {a, joint(r3)}); },
         "ArbreNoeudCode_CCAM_K4(a)", "1:R/x,y,z"},
        {"NoeudCode_CCAM_K4", [&] { const int32_t r = ccam_K4::NoeudCode_CCAM_K4(a, r3);
             return texte(r, {a, joint(r3)}); },
         "NoeudCode_CCAM_K4(a)", "1:R/x,y,z"},
        {"DicoAction_CCAM_K4", [&] { const int32_t r = ccam_K4::DicoAction_CCAM_K4(a, r3);
             return texte(r, {a, joint(r3)}); },
         "DicoAction_CCAM_K4(a)", "1:R/x,y,z"},
        {"DicoModeAcces_CCAM_K4", [&] { const int32_t r = ccam_K4::DicoModeAcces_CCAM_K4(a, r3);
             return texte(r, {a, joint(r3)}); },
         "DicoModeAcces_CCAM_K4(a)", "1:R/x,y,z"},
        {"DicoTopographie_CCAM_K4", [&] { const int32_t r = ccam_K4::DicoTopographie_CCAM_K4(a, r3);
             return texte(r, {a, joint(r3)}); },
         "DicoTopographie_CCAM_K4(a)", "1:R/x,y,z"},
        {"ListeModificateurs_CCAM_K4", [&] { const int32_t r = ccam_K4::ListeModificateurs_CCAM_K4(r3);
             return texte(r, {joint(r3)}); },
         "ListeModificateurs_CCAM_K4()", "1:x,y,z"},
        {"GetModificateurActe_CCAM_K4",
         [&] { const int32_t r = ccam_K4::GetModificateurActe_CCAM_K4(a, 4, r3);
             return texte(r, {a, joint(r3)}); },
         "GetModificateurActe_CCAM_K4(a|4)", "1:R/x,y,z"},
        {"ListeCodeAssociationActeDate_CCAM_K4",
         [&] { const int32_t r = ccam_K4::ListeCodeAssociationActeDate_CCAM_K4(a, 1, b, r3);
             // The rewrite touches the first input text alone: a comes back as R, b as it was
             // sent.
             return texte(r, {a, b, joint(r3)}); },
         "ListeCodeAssociationActeDate_CCAM_K4(a|1|b)", "1:R/b/x,y,z"},
        {"GetCodeRegroupement_CCAM_K4",
         [&] { const int32_t r = ccam_K4::GetCodeRegroupement_CCAM_K4(a, 1, b, r3);
             return texte(r, {a, b, joint(r3)}); },
         "GetCodeRegroupement_CCAM_K4(a|1|b)", "1:R/b/x,y,z"},
        {"GetPrixUnitaireActeSupplement_CCAM_K4",
         [&] {
             const int32_t r = ccam_K4::GetPrixUnitaireActeSupplement_CCAM_K4(a, 1, 0, b, c, r2);
             // The scripted record has four texts; this two-field type takes x and y.
             return texte(r, {a, b, c, joint(r2)});
         },
         "GetPrixUnitaireActeSupplement_CCAM_K4(a|1|0|b|c)", "1:R/b/c/x,y"},
        {"GetModificateurMontant_CCAM_K4",
         [&] { const int32_t r = ccam_K4::GetModificateurMontant_CCAM_K4(a, b, r4);
             return texte(r, {a, b, joint(r4)}); },
         "GetModificateurMontant_CCAM_K4(a|b)", "1:R/b/x,y,z,w"},
        {"RechercheCodeParPas_CCAM_K4",
         [&] { const int32_t r = ccam_K4::RechercheCodeParPas_CCAM_K4(a, r3, 9, b, c, d, 3);
             // The record list is the second argument of the wrapper but has no place in the
             // logged call, which goes straight from a to 9.
             return texte(r, {a, b, c, d, joint(r3)}); },
         "RechercheCodeParPas_CCAM_K4(a|9|b|c|d|3)", "1:R/b/c/d/x,y,z"},
        {"RechercheCodeLexico_CCAM_K4",
         [&] {
             const int32_t r = ccam_K4::RechercheCodeLexico_CCAM_K4(a, b, c, r3, 9, d, e);
             return texte(r, {a, b, c, d, e, joint(r3)});
         },
         "RechercheCodeLexico_CCAM_K4(a|b|c|9|d|e)", "1:R/b/c/d/e/x,y,z"},
        {"RechercheParCode_CCAM_K4",
         [&] { const int32_t r = ccam_K4::RechercheParCode_CCAM_K4(a, b, c, r3, 9, d, e);
             return texte(r, {a, b, c, d, e, joint(r3)}); },
         "RechercheParCode_CCAM_K4(a|b|c|9|d|e)", "1:R/b/c/d/e/x,y,z"},
    };
    for (const Cas &k : cas) {
        SCOPED_TRACE(k.entree);
        // Clears the calls logged by the case before, so the log checked below holds this call
        // alone.
        SE::reset();
        SE::Answer reponse = SE::reponse(1);
        // Outputs are given in the order the entry declares them. A numeric output needs digits: 7
        // in first place for Type_CCAM_K4, 8 in second place for LibelleSpecialite_CCAM_K4.
        // Entries with one output use o1 and leave the second value unread.
        const bool nombreDAbord = QString(k.entree) == "Type_CCAM_K4";
        reponse.outputs = nombreDAbord ? QStringList{"7", "o2"} : QStringList{"o1", QString(k.entree).startsWith("LibelleSpecialite") ? "8" : "o2"};
        reponse.records = {{"x", "y", "z", "w"}};
        reponse.rewrite = true;
        reponse.rewriteInput = "R";
        SE::setAnswer(k.entree, reponse);
        // Distinct values, so that two swapped arguments would show in the logged call.
        a = "a", b = "b", c = "c", d = "d", e = "e", f = "f", g = "g";
        // Outputs start with stale contents, so a wrapper that left one untouched would fail the
        // comparison.
        sortie1 = sortie2 = "ancien";
        n = -1;
        r2 = {{"ancien", ""}};
        r3 = {{"ancien", "", ""}};
        r4 = {{"ancien", "", "", ""}};
        // k.appel() makes the engine call, so it has to run before the log is read on the next
        // line.
        EXPECT_EQ(k.appel(), k.rendu);
        EXPECT_EQ(SE::calls(), QStringList{k.appelRecu});
    }
    EXPECT_EQ(cas.size(), 29u); // all but DeConnection_CCAM_K4 and GetLastError_CCAM_K4, tested on their own
}

// The sign of the answer decides the outcome. Above 0 the connection is open and is closed once;
// at 0 it is refused with one box; below 0 it is refused with the engine's error text and a second
// box showing the path. A refused connection must not be closed, so no DeConnection_CCAM_K4 call
// appears for it.
TEST_F(AccesMoteur, OuvertureEtFermetureSelonLaReponseDuMoteur)
{
    struct Cas {
        const char *nom;
        int32_t reponse;
        QString chemin;
        // Passed as the third argument of Connection_CCAM_K4, after the constants 0 and 1.
        int32_t useSrt;
        std::vector<Boite> boites;
        QStringList appels; // fermeture comprise
    };
    // The path has to reach the engine unchanged, including leading and trailing spaces and the
    // empty text.
    const std::vector<Cas> cas = {
        {"ouverte", 1, "/etc/ccam/SESAM.INI", 1, {}, {"Connection_CCAM_K4(0|1|1|/etc/ccam/SESAM.INI)", "DeConnection_CCAM_K4()"}},
        {"ouverte, résultat > 1", 42, " chemin avec espaces ", 0, {},
         {"Connection_CCAM_K4(0|1|0| chemin avec espaces )", "DeConnection_CCAM_K4()"}},
        {"refusée par 0", 0, "x.ini", 3,
         {{Icone::Critique, "Anomalie", "Anomalie n°0 au cours de la connection..."}},
         {"Connection_CCAM_K4(0|1|3|x.ini)"}},
        {"refusée en erreur", -7, "x.ini", 0,
         {{Icone::Critique, "Anomalie (Connection_CCAM_K4)", "Anomalie n°-7\r\nFichier introuvable"},
          {Icone::Information, "Chemin du fichier SESAM.INI", "x.ini"}},
         {"Connection_CCAM_K4(0|1|0|x.ini)", "GetLastError_CCAM_K4()"}},
        {"chemin vide refusé", -1, "", 0,
         {{Icone::Critique, "Anomalie (Connection_CCAM_K4)", "Anomalie n°-1\r\nFichier introuvable"},
          {Icone::Information, "Chemin du fichier SESAM.INI", ""}},
         {"Connection_CCAM_K4(0|1|0|)", "GetLastError_CCAM_K4()"}},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        SE::reset();
        services.boites.clear();
        SE::setAnswer("Connection_CCAM_K4", SE::reponse(c.reponse));
        SE::setLastError("Fichier introuvable");
        {
            // The inner block destroys the connection before the log is compared, so the closing
            // call is part of what is checked.
            ConnexionMoteurCCAM connexion(c.useSrt, c.chemin);
            EXPECT_EQ(connexion.ouverte(), c.reponse > 0);
        }
        EXPECT_EQ(services.boites, c.boites);
        EXPECT_EQ(SE::calls(), c.appels);
    }
}

// The throw leaves the block while the connection is open; unwinding destroys it, which must send
// the closing call before the handler runs.
TEST_F(AccesMoteur, FermetureSurUneExceptionApresOuverture)
{
    SE::setAnswer("Connection_CCAM_K4", SE::reponse(1));
    try {
        ConnexionMoteurCCAM connexion(0, "x");
        throw AutomationError(13, "conversion");
    } catch (const AutomationError &) {
    }
    EXPECT_EQ(SE::callNames(), (QStringList{"Connection_CCAM_K4", "DeConnection_CCAM_K4"}));
}

TEST_F(AccesMoteur, TexteDErreurCoupeA255OctetsSansCouperUnCaractere)
{
    struct Cas {
        const char *nom;
        // Raw UTF-8 bytes set as the engine's last error, before the limit of 255 applies.
        QByteArray ecrit;
        QString montre;
    };
    // The lengths place a character across the 255-byte limit. 254 + é (2 bytes) leaves one byte
    // of it and 253 + € (3 bytes) leaves two, so the partial character is dropped; 252 + € is
    // exactly 255 and stays whole.
    const QByteArray a252(252, 'a'), a253(253, 'a'), a254(254, 'a');
    // The row with a NUL gives its length, 5 + 1 + 6 = 12 bytes, because a QByteArray built from
    // the literal alone would stop at the NUL.
    const std::vector<Cas> cas = {
        {"300 caractères", QByteArray(300, 'x'), QString(255, 'x')},
        {"255 caractères exactement", QByteArray(255, 'y'), QString(255, 'y')},
        {"é coupé après son premier octet", a254 + "é" + "zz", QString::fromUtf8(a254)},
        {"€ coupé après deux octets", a253 + "€", QString::fromUtf8(a253)},
        {"€ entier en fin de tampon", a252 + "€", QString::fromUtf8(a252 + "€")},
        {"arrêt au premier NUL", QByteArray("avant\0après", 12), "avant"},
        {"accents conservés", "Base CCAM périmée", "Base CCAM périmée"},
        {"vide", "", ""},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        services.boites.clear();
        SE::setLastError(c.ecrit);
        AfficheErreurCCAM(-3, "Source");
        ASSERT_EQ(services.boites.size(), 1u);
        EXPECT_EQ(services.boites[0], (Boite{Icone::Critique, "Anomalie (Source)", "Anomalie n°-3\r\n" + c.montre}));
    }
}

TEST_F(AccesMoteur, TamponDErreurRemplaceParLeMoteur)
{
    // Against the rule, but never a crash nor a double free: what the engine
    // left is read (255 bytes at most) and released once.
    struct Cas {
        const char *nom;
        SE::Fault defaut;
        QString montre;
    };
    // A NULL handle leaves the message with its number and an empty text; the 400 bytes of the
    // replaced string are read up to 255.
    const std::vector<Cas> cas = {
        {"handle NULL", SE::Fault::NullText, ""},
        {"chaîne du moteur", SE::Fault::ReplacedBuffer, QString(255, 'z')},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        SE::reset();
        services.boites.clear();
        SE::Answer a;
        // The fault is set on GetLastError_CCAM_K4 itself, the call that fetches the error text.
        a.fault = c.defaut;
        SE::setAnswer("GetLastError_CCAM_K4", a);
        SE::setLastError(QByteArray(400, 'z'));
        AfficheErreurCCAM(-5, "Source");
        ASSERT_EQ(services.boites.size(), 1u);
        EXPECT_EQ(services.boites[0].texte, "Anomalie n°-5\r\n" + c.montre);
    }
}

TEST_F(AccesMoteur, ReponsesIllisiblesRefuseesALaFrontiere)
{
    struct Cas {
        const char *nom;
        SE::Fault defaut;
    };
    const std::vector<Cas> cas = {
        {"tableau NULL", SE::Fault::NullArray},
        {"plus d'enregistrements annoncés que remplis", SE::Fault::CountTooLarge},
        {"enregistrements d'une autre sorte", SE::Fault::WrongRecordSize},
        {"texte NULL dans un enregistrement", SE::Fault::NullField},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        SE::reset();
        services.boites.clear();
        SE::Answer a;
        // Two records announced and two supplied: without the fault the answer would be valid, so
        // the refusal comes from the fault alone.
        a.result = 2;
        a.records = {{"A", "x", ""}, {"B", "y", ""}};
        a.fault = c.defaut;
        SE::setAnswer("ListeModificateurs_CCAM_K4", a);
        // The old entry shows that a refused answer empties the list instead of leaving earlier
        // records in it.
        std::vector<Enregistrement3> liste{{"vieux", "", ""}};
        const int32_t r = ccam_K4::ListeModificateurs_CCAM_K4(liste);
        EXPECT_EQ(r, CCAM_K4_RESULT_INVALID_ANSWER);
        EXPECT_TRUE(liste.empty());
        // The reason is kept by the access layer and has to name the entry, so that it can be
        // shown later.
        const QString raison = ccam_K4::DerniereReponseInvalide();
        EXPECT_TRUE(raison.contains("ListeModificateurs_CCAM_K4")) << raison.toStdString();

        // The kept text is shown in place of the engine's last error, which is not asked.
        SE::setLastError("ne doit pas paraître");
        AfficheErreurCCAM(r, "ListeModificateurs_CCAM");
        ASSERT_EQ(services.boites.size(), 1u);
        EXPECT_EQ(services.boites[0].texte, QString("Anomalie n°%1\r\n%2").arg(CCAM_K4_RESULT_INVALID_ANSWER).arg(raison));
        EXPECT_FALSE(SE::callNames().contains("GetLastError_CCAM_K4"));
    }
}

TEST_F(AccesMoteur, TexteDEntreeDontLeMoteurAEcraseLeNul)
{
    SE::Answer a = SE::reponse(1);
    a.records = {{"F", "Férié", "19,06", "1"}};
    // The engine overwrites the NUL that ends an input text, so the end of that text can no longer
    // be found. The whole answer is refused, although the result is 1 and a full record is
    // supplied.
    a.fault = SE::Fault::LostTerminator;
    SE::setAnswer("GetModificateurMontant_CCAM_K4", a);
    QString date = "20250101", grille = "13";
    std::vector<Enregistrement4> montants{{"vieux", "", "", ""}};
    EXPECT_EQ(ccam_K4::GetModificateurMontant_CCAM_K4(date, grille, montants), CCAM_K4_RESULT_INVALID_ANSWER);
    EXPECT_TRUE(montants.empty());
    const QString raison = ccam_K4::DerniereReponseInvalide();
    EXPECT_TRUE(raison.contains("GetModificateurMontant_CCAM_K4") && raison.contains("NUL")) << raison.toStdString();

    // Nothing read past the buffer reaches the caller's variable, nor the next call.
    EXPECT_EQ(date, "20250101");
    SE::setAnswer("GetModificateurMontant_CCAM_K4", SE::reponse(0));
    // An ordinary answer afterwards: the logged call shows both inputs intact and 0 is returned as
    // it is.
    EXPECT_EQ(ccam_K4::GetModificateurMontant_CCAM_K4(date, grille, montants), 0);
    EXPECT_EQ(SE::calls().last(), "GetModificateurMontant_CCAM_K4(20250101|13)");

    // The same with an empty text: its one byte was the NUL.
    SE::setAnswer("Libelle_CCAM_K4", [] {
        SE::Answer l = SE::reponse(1);
        l.outputs = {"libellé"};
        l.fault = SE::Fault::LostTerminator;
        return l;
    }());
    // libelle starts filled and the engine supplies a text, yet the refusal must leave it empty.
    QString code, libelle = "ancien";
    EXPECT_EQ(ccam_K4::Libelle_CCAM_K4(code, libelle), CCAM_K4_RESULT_INVALID_ANSWER);
    EXPECT_EQ(code, "");
    EXPECT_EQ(libelle, "");
}

TEST_F(AccesMoteur, TexteDeSortieNull)
{
    SE::Answer a = SE::reponse(1);
    // Result 1 claims success, so the missing text makes the answer invalid and the old label is
    // cleared.
    a.fault = SE::Fault::NullText;
    SE::setAnswer("Libelle_CCAM_K4", a);
    QString code = "ABCD001", libelle = "ancien";
    EXPECT_EQ(ccam_K4::Libelle_CCAM_K4(code, libelle), CCAM_K4_RESULT_INVALID_ANSWER);
    EXPECT_EQ(libelle, "");

    // A failing engine may leave no text: its own negative result stands.
    a.result = -4;
    SE::setAnswer("Libelle_CCAM_K4", a);
    EXPECT_EQ(ccam_K4::Libelle_CCAM_K4(code, libelle), -4);
    EXPECT_EQ(libelle, "");

    // Two outputs: one missing empties both.
    SE::Answer v = SE::reponse(1);
    v.outputs = {"V1", "20240101"};
    v.fault = SE::Fault::NullText;
    SE::setAnswer("Version_CCAM_K4", v);
    QString version, date;
    EXPECT_EQ(ccam_K4::Version_CCAM_K4(version, date), CCAM_K4_RESULT_INVALID_ANSWER);
    EXPECT_EQ(version, "");
    EXPECT_EQ(date, "");
}

TEST_F(AccesMoteur, ResultatReserveRenduParLeMoteurLuiMeme)
{
    // The engine returns the value the access layer keeps for its own refusals. A reason naming
    // the entry must still be recorded, because AfficheErreurCCAM shows the kept reason for this
    // result.
    SE::setAnswer("IsSRT_CCAM_K4", SE::reponse(CCAM_K4_RESULT_INVALID_ANSWER));
    QString code = "X";
    EXPECT_EQ(ccam_K4::IsSRT_CCAM_K4(code), CCAM_K4_RESULT_INVALID_ANSWER);
    EXPECT_TRUE(ccam_K4::DerniereReponseInvalide().contains("IsSRT_CCAM_K4"));
}

TEST_F(AccesMoteur, EchangesDeTextesEtDEnregistrements)
{
    // Input rewritten in place is copied back; exactly `result` records are read.
    SE::Answer a = SE::reponse(2);
    // Three records against a result of 2: the third must stay unread. A row shorter than the
    // record type is allowed, and the field it lacks then reads as empty.
    a.records = {{" A ", "x"}, {"B", "y"}, {"C", "jamais lu"}};
    a.rewrite = true;
    a.rewriteInput = "ABC";
    // The third argument ties the answer to one set of inputs, written as in the log: abcd001|4.
    SE::setAnswer("GetModificateurActe_CCAM_K4", a, "abcd001|4");
    QString code = "abcd001";
    std::vector<Enregistrement3> liste;
    EXPECT_EQ(ccam_K4::GetModificateurActe_CCAM_K4(code, 4, liste), 2);
    EXPECT_EQ(code, "ABC");
    ASSERT_EQ(liste.size(), 2u);
    EXPECT_EQ(liste[0].Texte1, " A ");
    EXPECT_EQ(liste[1].Texte2, "y");
    EXPECT_EQ(liste[1].Texte3, "");

    // Numbers and the two record widths of the money calls.
    SE::Answer p = SE::reponse(1);
    p.records = {{"12,50", "€"}};
    SE::setAnswer("GetPrixUnitaireActeSupplement_CCAM_K4", p);
    SE::Answer m = SE::reponse(1);
    m.records = {{"F", "Férié", "19,06 E", "1"}};
    SE::setAnswer("GetModificateurMontant_CCAM_K4", m);
    // code still holds ABC from the rewrite above, so the price call sends ABC.
    QString date = "20240315", grille = "13";
    std::vector<Enregistrement2> prix;
    std::vector<Enregistrement4> montants;
    EXPECT_EQ(ccam_K4::GetPrixUnitaireActeSupplement_CCAM_K4(code, 1, 0, date, grille, prix), 1);
    EXPECT_EQ(ccam_K4::GetModificateurMontant_CCAM_K4(date, grille, montants), 1);
    ASSERT_EQ(prix.size(), 1u);
    EXPECT_EQ(prix[0].Texte1, "12,50");
    ASSERT_EQ(montants.size(), 1u);
    EXPECT_EQ(montants[0].Texte2, "Férié");
    EXPECT_EQ(montants[0].Texte4, "1");

    SE::Answer s = SE::reponse(1);
    // The number travels as text in the script and must come back as the integer 2.
    s.outputs = {"Chirurgie", "2"};
    SE::setAnswer("LibelleSpecialite_CCAM_K4", s, "7");
    QString libelle;
    int32_t type = 0;
    EXPECT_EQ(ccam_K4::LibelleSpecialite_CCAM_K4(7, libelle, type), 1);
    EXPECT_EQ(libelle, "Chirurgie");
    EXPECT_EQ(type, 2);

    // The log keeps the inputs as they were sent: abcd001 in the first call, before the rewrite,
    // and ABC in the second.
    EXPECT_EQ(SE::calls(), (QStringList{"GetModificateurActe_CCAM_K4(abcd001|4)",
                                        "GetPrixUnitaireActeSupplement_CCAM_K4(ABC|1|0|20240315|13)",
                                        "GetModificateurMontant_CCAM_K4(20240315|13)",
                                        "LibelleSpecialite_CCAM_K4(7)"}));
}

TEST_F(AccesMoteur, LibellesDActe)
{
    // The two Libelle_CCAM_K4 answers are each tied to one code; the LibelleLong_CCAM_K4 answer
    // has no inputs attached and serves the call whatever its code.
    SE::Answer court = SE::reponse(1);
    court.outputs = {"Court"};
    SE::setAnswer("Libelle_CCAM_K4", court, "ABCD001");
    SE::Answer inconnu = SE::reponse(0);
    inconnu.outputs = {"reste"};
    SE::setAnswer("Libelle_CCAM_K4", inconnu, "ZZZZ999");
    SE::Answer erreur = SE::reponse(-2);
    erreur.outputs = {"ignoré"};
    SE::setAnswer("LibelleLong_CCAM_K4", erreur);
    SE::setLastError("Acte illisible");

    EXPECT_EQ(LibelleActe("ABCD001"), "Court");
    EXPECT_EQ(LibelleActe("ZZZZ999"), "reste"); // 0: whatever the engine left
    EXPECT_TRUE(services.boites.empty());
    // A negative result gives an empty label, whatever text the engine supplied, and one box; the
    // two calls before it opened none.
    EXPECT_EQ(LibelleLongActe("ABCD001"), "");
    EXPECT_EQ(services.boites,
              (std::vector<Boite>{{Icone::Critique, "Anomalie (LibelleLong_CCAM)", "Anomalie n°-2\r\nActe illisible"}}));
}

// An entry that does not exist must be reported as false, not as an error.
TEST_F(AccesMoteur, EntreeDisponible)
{
    EXPECT_TRUE(ccam_K4::EntreeDisponible("Libelle_CCAM_K4"));
    EXPECT_TRUE(ccam_K4::EntreeDisponible("GetModificateurMontant_CCAM_K4"));
    EXPECT_FALSE(ccam_K4::EntreeDisponible("Inexistant_CCAM_K4"));
}
