// The three price methods.

#include "ControleTest.h"

#include "ModuleCCAM.h"
#include "ccam_K4.h"

namespace {

// Checks the amounts worked out from the engine's price and modifier records, with the boxes,
// errors and calls that go with them. Prices come back in centimes, and the method with modifiers
// returns the base, an @ and the supplement: the price is asked first, then the modifier amounts
// if some were requested. Tests call SetUp again between rows to return to act ABCD001, date
// 20230101 and grid GR1. Price text is read under French settings, and one that does not read ends
// in an AutomationError raised once the engine is closed.
class Prix : public ControleTest {
protected:
    // Boxes are cleared after the base set-up, so that counts start from nothing; a test that
    // needs another act or date sets it after this call.
    void SetUp() override
    {
        ControleTest::SetUp();
        services.boites.clear();
        controle.setCodeCCAMSelected("ABCD001");
        controle.setDateReference("20230101");
        controle.setGrilleTarifaire("GR1");
    }
};

const char *const entreePrix = "GetPrixUnitaireActeSupplement_CCAM_K4";
const char *const entreeMontants = "GetModificateurMontant_CCAM_K4";
// Spells out the act, date and grid given in SetUp, so a change there must be made here too.
const QString appelPrix = "GetPrixUnitaireActeSupplement_CCAM_K4(ABCD001|1|0|20230101|GR1)";
const QString appelMontants = "GetModificateurMontant_CCAM_K4(20230101|GR1)";

// Modifiers of the engine: code, label, flat amount, coefficient.
const std::vector<QStringList> modificateurs = {
    {"F", "Férié", "10 F", "1"},   {"N", "Nuit", "0", "1,5"},       {"P", "Point", "0", "1.5"},
    {"E", "Enfant", "E 5", "1,2"}, {"U", "Sans effet", "", "1"},    {"f", "minuscule", "3", "1"},
    {"K", "Moitié", "0", "0,5"},   {"D", "Double", "4,00 E", "2"}, {"FN", "deux lettres", "99", "1"},
};

} // namespace

// The price is multiplied by 100 and written with a comma when a fraction is left: "12,34" gives
// 1234 and "0,125" gives 12,5. A result of 0 gives "0", -10 gives an empty text with no box, and
// -3 gives an empty text with a box.
TEST_F(Prix, PrixUnitaire)
{
    struct Cas {
        const char *nom;
        SE::Answer reponse;
        QString attendu;
        bool boite;
    };
    SE::Answer illisible = reponse(1, {}, {{"12,00", ""}});
    illisible.fault = SE::Fault::WrongRecordSize;
    const std::vector<Cas> cas = {
        {"pas de prix (-10) : silence", reponse(-10, {}, {{"12,00", ""}}), "", false},
        {"erreur", reponse(-3), "", true},
        {"aucun enregistrement", reponse(0, {}, {{"12,00", ""}}), "0", false},
        {"12,34 en centimes", reponse(1, {}, {{"12,34", ""}}), "1234", false},
        {"seul l'enregistrement 0 compte", reponse(2, {}, {{"25,5", ""}, {"99", ""}}), "2550", false},
        {"centièmes de centime", reponse(1, {}, {{"0,125", ""}}), "12,5", false},
        {"réponse illisible", illisible, "", true},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        SetUp();
        SE::setAnswer(entreePrix, c.reponse);
        EXPECT_EQ(controle.GetLPrixCodeCCAM(), c.attendu);
        EXPECT_EQ(services.boites.size(), c.boite ? 1u : 0u);
        if (c.boite) {
            EXPECT_EQ(services.boites[0].titre, "Anomalie (GetPrixUnitaireActeSupplement_CCAM)");
        }
        QStringList attendus{appelPrix};
        // The engine is asked for its error text after a negative result, not after an answer
        // refused as unreadable.
        if (c.boite && c.reponse.fault == SE::Fault::None)
            attendus << "GetLastError_CCAM_K4()";
        EXPECT_EQ(appelsEntreOuvertureEtFermeture(), attendus);
        EXPECT_EQ(ModuleCCAM::gGrilleTarifaire, "GR1");
    }
}

TEST_F(Prix, PrixIlisibleEnErreurDAutomationMoteurFerme)
{
    // Read with the regional settings only: "12.34" under fr_FR is an error.
    SE::setAnswer(entreePrix, reponse(1, {}, {{"12.34", ""}}));
    try {
        controle.GetLPrixCodeCCAM();
        FAIL() << "no error";
    } catch (const AutomationError &e) {
        EXPECT_EQ(e.code(), AutomationError::IncompatibiliteDeType);
        EXPECT_TRUE(e.texte().contains("12.34"));
    }
    // The engine must have been closed even though the method threw.
    EXPECT_EQ(appelsEntreOuvertureEtFermeture(), QStringList{appelPrix});

    // A whole megabyte of price text: the message shows its start only.
    SE::reset();
    SE::setAnswer("Connection_CCAM_K4", reponse(1));
    // 1 << 20 is 1,048,576 characters, of which the message may quote 40 followed by an ellipsis.
    SE::setAnswer(entreePrix, reponse(1, {}, {{QString(1 << 20, 'x'), ""}}));
    try {
        controle.GetLPrixCodeCCAM();
        FAIL() << "no error";
    } catch (const AutomationError &e) {
        EXPECT_EQ(e.code(), AutomationError::IncompatibiliteDeType);
        EXPECT_TRUE(e.texte().contains("« " + QString(40, 'x') + "… »")) << e.texte().left(200).toStdString();
        EXPECT_LT(e.texte().size(), 120);
    }

    SE::reset();
    SE::setAnswer("Connection_CCAM_K4", reponse(1));
    SE::setAnswer(entreePrix, reponse(1, {}, {{"abc", ""}}));
    controle.setModificateurs("F");
    // Through Invoquer the same error comes back as a failed result instead of an exception.
    const auto r = controle.Invoquer(ctlCCAM_K4::IdDeNom("GetLPrixAvecModificateurCodeCCAM"));
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.codeErreur, AutomationError::IncompatibiliteDeType);
    // The modifier F was requested, yet its amount is not asked for: the unreadable price ends the
    // method first.
    EXPECT_EQ(appelsEntreOuvertureEtFermeture(), QStringList{appelPrix});
}

// A flat amount is added as it is; without one, the supplement is base × (coefficient − 1): "10 F"
// gives 1000, 1,5 on 4000 gives 2000, and 0,5 gives -2000. The flat amount is read from the start
// of its text, so "E 5" counts as none and the coefficient 1,2 gives 800, while "4,00 E" gives 400
// and the coefficient 2 is ignored.
TEST_F(Prix, PrixAvecModificateurs)
{
    struct Cas {
        const char *nom;
        SE::Answer prix;
        QString demandes;
        QString attendu;
        // Nine is the number of records in modificateurs; a row sets -1 to make that call fail.
        int32_t resultatMontants = 9;
    };
    const auto base = [](const char *texte) { return reponse(1, {}, {{texte, ""}}); };
    // Requested letters are upper-cased, then matched exactly with one-letter codes: " fn " takes
    // F and N, 1000 + 2000 = 3000, and leaves out the engine's "f" and "FN". Of "UUUUN" the first
    // four characters count, so N is not applied. Halves round up: 3333 × 0,5 = 1666,5 gives 1667.
    const std::vector<Cas> cas = {
        {"forfait \"10 F\"", base("40"), "F", "4000@1000"},
        {"coefficient 1,5 sur 40", base("40"), "N", "4000@2000"},
        {"coefficient 1.5 sur 40", base("40"), "P", "4000@2000"},
        {"forfait commençant par E : coefficient", base("40"), "E", "4000@800"},
        {"forfait \"4,00 E\" l'emporte sur le coefficient", base("40"), "D", "4000@400"},
        {"ni forfait ni coefficient", base("40"), "U", "4000@0"},
        {"espaces ôtés, majuscules", base("40"), " fn ", "4000@3000"},
        {"demandé deux fois, compté une fois", base("40"), "FF", "4000@1000"},
        {"quatre premiers caractères seulement", base("40"), "UUUUN", "4000@0"},
        {"séparateurs sans effet", base("40"), "F|N", "4000@3000"},
        {"coefficient inférieur à 1", base("40"), "K", "4000@-2000"},
        {"moitié de 33,33 : demi arrondi vers le haut", base("33,33"), "N", "3333@1667"},
        {"moitié de 40,01", base("40,01"), "N", "4001@2001"},
        {"base à quatre décimales", base("12,3456"), "", "1234,56@0"},
        {"pas de prix (-10) : base 0, silence", reponse(-10), "N", "0@0"},
        {"aucun prix : base 0, forfaits comptés", reponse(0), "FN", "0@1000"},
        {"modificateurs en erreur : silence", base("40"), "F", "4000@0", -1},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        SetUp();
        SE::setAnswer(entreePrix, c.prix);
        SE::setAnswer(entreeMontants, reponse(c.resultatMontants, {}, modificateurs));
        controle.setModificateurs(c.demandes);
        EXPECT_EQ(controle.GetLPrixAvecModificateurCodeCCAM(), c.attendu);
        EXPECT_TRUE(services.boites.empty());
        const QStringList attendus =
            c.demandes.isEmpty() ? QStringList{appelPrix} : QStringList{appelPrix, appelMontants};
        EXPECT_EQ(appelsEntreOuvertureEtFermeture(), attendus);
        // The stored text is trimmed and upper-cased but not cut to four characters.
        EXPECT_EQ(ModuleCCAM::gStrModificateurs, c.demandes.trimmed().toUpper());
    }
}

TEST_F(Prix, PrixAvecModificateursSansDemandeNiActe)
{
    for (const QString demandes : {"", "   "}) {
        SetUp();
        SE::setAnswer(entreePrix, reponse(1, {}, {{"40", ""}}));
        controle.setModificateurs(demandes);
        EXPECT_EQ(controle.GetLPrixAvecModificateurCodeCCAM(), "4000@0");
        EXPECT_EQ(appelsEntreOuvertureEtFermeture(), QStringList{appelPrix}); // no modifier call
    }

    // The price's own error shows its box, then goes on with a base of 0.
    SetUp();
    SE::setAnswer(entreePrix, reponse(-3));
    SE::setAnswer(entreeMontants, reponse(9, {}, modificateurs));
    controle.setModificateurs("F");
    // The base is 0 but the flat amount of F still counts, 10 giving 1000.
    EXPECT_EQ(controle.GetLPrixAvecModificateurCodeCCAM(), "0@1000");
    ASSERT_EQ(services.boites.size(), 1u);
    EXPECT_EQ(services.boites[0].titre, "Anomalie (GetPrixUnitaireActeSupplement_CCAM)");

    // The same modifier twice in the engine's answer counts twice.
    SetUp();
    SE::setAnswer(entreePrix, reponse(1, {}, {{"40", ""}}));
    // 10 + 2,5 = 12,5, hence 1250: the engine's records are added up one by one, whereas a letter
    // repeated in the request counts once.
    SE::setAnswer(entreeMontants, reponse(2, {}, {{"F", "a", "10", "1"}, {"F", "b", "2,5", "1"}}));
    controle.setModificateurs("F");
    EXPECT_EQ(controle.GetLPrixAvecModificateurCodeCCAM(), "4000@1250");
}

TEST_F(Prix, ListeCompleteDesModificateurs)
{
    // The result of 2 limits the reading to two records, so C stays out. Fields are trimmed but
    // not converted: "10,00 F" keeps its unit.
    SE::setAnswer(entreeMontants, reponse(2, {}, {{" A ", " Lib a ", " 10,00 F ", " 1 "}, {"B", "Lib b", "0", "1,5"},
                                                  {"C", "jamais lu", "", ""}}));
    controle.setCodeCCAMSelected(""); // no act needed
    const QString texte = controle.GetModificateursCompletCCAM();
    EXPECT_EQ(texte, "A|Lib a|10,00 F|1|B|Lib b|0|1,5");
    EXPECT_EQ(texte.count('|'), 7);
    EXPECT_EQ(appelsEntreOuvertureEtFermeture(), QStringList{appelMontants});

    SetUp();
    SE::setAnswer(entreeMontants, reponse(-2));
    EXPECT_EQ(controle.GetModificateursCompletCCAM(), "");
    ASSERT_EQ(services.boites.size(), 1u);
    // Here a failure of this entry shows a box; GetLPrixAvecModificateurCodeCCAM stays silent on
    // it.
    EXPECT_EQ(services.boites[0].titre, "Anomalie (GetModificateurMontant_CCAM_K4)");

    // Today's date when none is given.
    SetUp();
    controle.setDateReference("");
    controle.GetModificateursCompletCCAM();
    EXPECT_EQ(appelsEntreOuvertureEtFermeture(), QStringList{"GetModificateurMontant_CCAM_K4(20240315|GR1)"});
}

TEST_F(Prix, VariablesDuModuleAvantEtApresLOuverture)
{
    // The grid and UseSrt are copied before opening, the date only once open,
    // the modifiers before the act is checked; the full list needs no act.
    using namespace ModuleCCAM;
    struct Cas {
        const char *nom;
        MethodeTexte methode;
        int32_t ouverture;
        QString code;
        bool dateEcrite, acteEcrit, modificateursEcrits;
    };
    // A code of "" still overwrites gCodeActe in the price methods, since the act is copied before
    // it is tested; the full list leaves gCodeActe alone even with a code set.
    const std::vector<Cas> cas = {
        {"prix, ouverture refusée", &ctlCCAM_K4::GetLPrixCodeCCAM, 0, "ABCD001", false, false, false},
        {"prix, sans acte", &ctlCCAM_K4::GetLPrixCodeCCAM, 1, "", true, true, false},
        {"avec modificateurs, ouverture refusée", &ctlCCAM_K4::GetLPrixAvecModificateurCodeCCAM, -1, "ABCD001", false,
         false, false},
        {"avec modificateurs, sans acte", &ctlCCAM_K4::GetLPrixAvecModificateurCodeCCAM, 1, "", true, true, true},
        {"liste complète, ouverture refusée", &ctlCCAM_K4::GetModificateursCompletCCAM, 0, "ABCD001", false, false,
         false},
        {"liste complète", &ctlCCAM_K4::GetModificateursCompletCCAM, 1, "ABCD001", true, false, false},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        SetUp();
        SE::setAnswer("Connection_CCAM_K4", reponse(c.ouverture));
        // These old values differ from what the methods would write, so a variable left untouched
        // can be told from one rewritten.
        gUseSrt = 0;
        gGrilleTarifaire = "avant";
        gDateReference = "19990101";
        gCodeActe = "AVANT";
        gStrModificateurs = "AVANT";
        controle.setUseSrt(1);
        controle.setCodeCCAMSelected(c.code);
        controle.setModificateurs(" n ");
        // Empty in all rows for different reasons: opening refused, no act, or, for the last, no
        // modifier record scripted.
        EXPECT_EQ((controle.*c.methode)(), "");
        EXPECT_EQ(gUseSrt, 1);
        EXPECT_EQ(gGrilleTarifaire, "GR1");
        EXPECT_EQ(gDateReference, c.dateEcrite ? "20230101" : "19990101");
        EXPECT_EQ(gCodeActe, c.acteEcrit ? c.code : "AVANT");
        EXPECT_EQ(gStrModificateurs, c.modificateursEcrits ? "N" : "AVANT");
    }
}

TEST_F(Prix, MontantHorsLimitesEnDepassementDeCapacite)
{
    // DBL_MAX written out: formatted at 15 digits it rounds up past DBL_MAX,
    // so its 309 digits read back as nothing, hence 0.
    const QString enorme = QLocale::c().toString(std::numeric_limits<double>::max(), 'f', 0);
    const struct {
        const char *nom;
        QString forfait, coefficient;
    } cas[] = {{"forfait", enorme, "1"}, {"coefficient", "0", "1E+300"}};
    // The coefficient case asks for about 4000 × 1E+300, or 4E+303, which a double can still hold;
    // the overflow error is expected all the same.
    for (const auto &c : cas) {
        SCOPED_TRACE(c.nom);
        SetUp();
        SE::setAnswer(entreePrix, reponse(1, {}, {{"40", ""}}));
        SE::setAnswer(entreeMontants, reponse(1, {}, {{"X", "Énorme", c.forfait, c.coefficient}}));
        controle.setModificateurs("X");
        try {
            const QString r = controle.GetLPrixAvecModificateurCodeCCAM();
            // ADD_FAILURE reports the value and lets the loop go on to the next case, where FAIL
            // would leave the test.
            ADD_FAILURE() << "rendu " << r.toStdString();
        } catch (const AutomationError &e) {
            EXPECT_EQ(e.code(), AutomationError::DepassementDeCapacite);
        }
    }
}
