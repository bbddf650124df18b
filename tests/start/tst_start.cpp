// Start against the scripted engine: the module state handed to the dialog,
// the properties filled from its choice, and each failure on its own.

#include "../selection_dialog/FixtureSelection.h"
#include "../selection_dialog/PiloteDialogue.h"
#include "ctlCCAM_K4.h"

#include <QPushButton>

using namespace Fixture;
using ScriptedEngine::setAnswer;

namespace {

// A copy of the module's globals taken while the dialog is open, so that the checks made after
// Start do not depend on what happens to them later.
struct Etat {
    int32_t useSrt, specialite, typeSpecialite;
    QString grille, libelleSpecialite, date, codeActe;
    bool prix;
};

Etat etatDuModule()
{
    using namespace ModuleCCAM;
    // The values are matched to the members of Etat by position, so a member added or moved there
    // must be moved here too.
    return {gUseSrt, gSpecialite, gTypeSpecialite, gGrilleTarifaire, gLibelleSpecialite, gDateReference, gCodeActe,
            gPrixDisponibles};
}

QStringList proprietesResultat(const ctlCCAM_K4 &c)
{
    // The order is a contract: echecsApresLeDialogue picks a property by its index here (3 all
    // modifiers, 5 activity 4, 7 price, 8 grouping), and the expected lists follow it. A new
    // property goes at the end, and the lists of nine grow with it.
    return {c.CodeCCAMSelected(),       c.LibelleCourtCodeCCAM(),   c.LibelleLongCodeCCAM(),
            c.Modificateurs(),          c.ModificateursActivite1(), c.ModificateursActivite4(),
            c.ModificateursActivite5(), c.PrixBaseCCAM(),           c.RegroupementCCAM()};
}

void remplirResultats(ctlCCAM_K4 &c)
{
    // Covers the eight result properties but not the code, which the host sets as input. The old
    // text tells a property that Start emptied from one it never touched.
    for (auto setter : {&ctlCCAM_K4::setLibelleCourtCodeCCAM, &ctlCCAM_K4::setLibelleLongCodeCCAM,
                        &ctlCCAM_K4::setModificateurs, &ctlCCAM_K4::setModificateursActivite1,
                        &ctlCCAM_K4::setModificateursActivite4, &ctlCCAM_K4::setModificateursActivite5,
                        &ctlCCAM_K4::setPrixBaseCCAM, &ctlCCAM_K4::setRegroupementCCAM})
        (c.*setter)(QStringLiteral("ancienne valeur"));
}

} // namespace

// Each test scripts the engine's answers, runs Start with a pilot that acts once the dialog is
// open, then compares the control's properties and the log of engine calls. QObject has to stay
// the first base, as moc requires.
class TestStart : public QObject, Banc {
    Q_OBJECT
    std::unique_ptr<ctlCCAM_K4> ctl;

    // The act the host names, its path in the fixture's tree, and what the
    // engine says of it once chosen.
    static void acteConnu(const QString &code)
    {
        // The key is the padded code, the form in which Start and the dialog hand it to the
        // engine; an unpadded key would not match their calls.
        setAnswer("ArborescenceCode_CCAM_K4", reponse(1, {"12|10"}), code13(code));
        setAnswer("Libelle_CCAM_K4", reponse(1, {"Acte deux"}), code13(code));
        setAnswer("LibelleLong_CCAM_K4", reponse(1, {"Acte deux, en long"}), code13(code));
        // The blanks around the first record are deliberate: the property is expected as
        // "A|Âge|F|Férié", trimmed and joined with bars.
        setAnswer("ListeModificateurs_CCAM_K4", enregistrements({{" A ", " Âge ", ""}, {"F", "Férié", ""}}));
        // Activities 1, 4 and 5 each get a different modifier, so a mix-up between the three
        // properties would show.
        setAnswer("GetModificateurActe_CCAM_K4", enregistrements({{"F", "Férié", ""}}), code13(code) + "|1");
        setAnswer("GetModificateurActe_CCAM_K4", enregistrements({{"J", "Anesthésie", ""}}), code13(code) + "|4");
        setAnswer("GetModificateurActe_CCAM_K4", enregistrements({{"X", "CEC", ""}}), code13(code) + "|5");
        // Two records, of which the last one counts: " 25 " becomes "25,00" and 30.5 is dropped.
        // The grouping below works alike and gives "ATM:Actes techniques".
        setAnswer("GetPrixUnitaireActeSupplement_CCAM_K4", enregistrements({{"30.5", ""}, {" 25 ", ""}}));
        setAnswer("GetCodeRegroupement_CCAM_K4",
                  enregistrements({{"ADC", "Chirurgie", ""}, {" ATM ", " Actes techniques ", ""}}));
    }

    // Runs Start, validates the dialog's act, and gives the number of engine
    // calls made before the dialog closed: Start's own calls come after it.
    // -1 when the dialog was not shown exactly once.
    qsizetype startEtSelectionner()
    {
        qsizetype apresDialogue = -1;
        PiloteDialogue pilote("frmSelectCCAM", [&](QDialog &) {
            // Counted before the click, because the click closes the dialog and Start's own calls
            // follow at once.
            apresDialogue = ScriptedEngine::calls().size();
            controle<QPushButton>("cmdAnnuler(1)")->click();
        });
        ctl->Start();
        return pilote.fois() == 1 ? apresDialogue : -1;
    }

private slots:
    void init()
    {
        // Runs before each test and each data row. The bench comes first, since the answers and
        // the control rely on it; its date, 15 March 2024, is the "today" expected wherever the
        // host gives no date.
        preparer(QDate(2024, 3, 15));
        setAnswer("Connection_CCAM_K4", reponse(1));
        setAnswer("LibelleSpecialite_CCAM_K4", reponse(1, {"Chirurgie", "1"}));
        ctl = std::make_unique<ctlCCAM_K4>();
        ctl->setCheminSESAMIni("/chemin/SESAM.ini");
        ctl->setGrilleTarifaire("9");
        ctl->setSpecialitePraticien(4);
    }
    void cleanup()
    {
        // The control goes while the bench is still in place.
        ctl.reset();
        ranger();
    }

    void etatDonneAuDialogue_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("attendu");
        QTest::addColumn<QString>("dateAttendue");
        // The code is upper-cased and padded to 13: "abc" gets ten blanks, and an empty code
        // becomes 13 blanks. A code that is already longer is not cut, as the 14-character row
        // shows.
        QTest::newRow("minuscules") << "abc" << "20230101" << "ABC          " << "20230101";
        QTest::newRow("vide, date du jour") << "" << "" << "             " << "20240315";
        QTest::newRow("14 caractères") << "abcdefg001xyzw" << "" << "ABCDEFG001XYZW" << "20240315";
    }
    void etatDonneAuDialogue()
    {
        QFETCH(QString, code);
        QFETCH(QString, date);
        ctl->setCodeCCAMSelected(code);
        ctl->setDateReference(date);
        ctl->setUseSrt(1);
        // Set to false beforehand, so that the true seen in the dialog can only come from this
        // run.
        ModuleCCAM::gPrixDisponibles = false;
        Etat vu{};
        PiloteDialogue pilote("frmSelectCCAM", [&](QDialog &) { vu = etatDuModule(); });
        ctl->Start();
        QCOMPARE(pilote.fois(), 1);

        QFETCH(QString, attendu);
        // Comparing the filtered log with a list of one also proves that the tree path is asked
        // for once only.
        QCOMPARE(ScriptedEngine::calls().filter("ArborescenceCode_CCAM_K4"),
                 QStringList{"ArborescenceCode_CCAM_K4(" + attendu + ")"});
        QCOMPARE(vu.useSrt, 1);
        QCOMPARE(vu.grille, QStringLiteral("9"));
        QCOMPARE(vu.specialite, 4);
        QCOMPARE(vu.libelleSpecialite, QStringLiteral("Chirurgie"));
        QCOMPARE(vu.typeSpecialite, 1);
        QTEST(vu.date, "dateAttendue");
        QVERIFY(vu.prix);
        QCOMPARE(vu.codeActe, QString()); // used and emptied by the loading
        QCOMPARE(ctl->DateReference(), date); // read, never written
        // The database must be opened before the speciality label is asked for, so the order of
        // these first two calls is part of the check.
        QCOMPARE(ScriptedEngine::calls().mid(0, 2),
                 QStringList({"Connection_CCAM_K4(0|1|1|/chemin/SESAM.ini)", "LibelleSpecialite_CCAM_K4(4)"}));
    }

    void annulation()
    {
        ctl->setCodeCCAMSelected("aaaa002");
        acteConnu("AAAA002");
        // Old values are planted so that the empty properties expected after cancelling prove a
        // real clearing.
        remplirResultats(*ctl);
        qsizetype appelsAvantFermeture = -1;
        PiloteDialogue pilote("frmSelectCCAM", [&](QDialog &) {
            // The dialog opens on the host's code, upper-cased and padded, even though the host
            // gave "aaaa002".
            QCOMPARE(frmSelectCCAM::instance().CodeCCAMSelected(), code13("AAAA002"));
            appelsAvantFermeture = ScriptedEngine::calls().size();
            controle<QPushButton>("cmdAnnuler(0)")->click();
        });
        ctl->Start();
        QCOMPARE(pilote.fois(), 1);
        // Cancelling empties all nine properties, the host's own code included. A host that wants
        // to keep its code must save it before Start.
        QCOMPARE(proprietesResultat(*ctl), QStringList(9, QString()));
        // After a cancel the connection is closed and nothing else is asked: no label, modifier,
        // price or grouping.
        QCOMPARE(ScriptedEngine::calls().mid(appelsAvantFermeture), QStringList{"DeConnection_CCAM_K4()"});
        QVERIFY(services->boites.empty());
    }

    void acteChoisi()
    {
        ctl->setCodeCCAMSelected("aaaa002");
        ctl->setDateReference("20240101");
        acteConnu("AAAA002");
        const qsizetype apresDialogue = startEtSelectionner();
        QVERIFY(apresDialogue >= 0);
        const QString code = code13("AAAA002");
        // These values follow from the answers in acteConnu: blanks trimmed, the last price and
        // grouping kept, the price written with two decimals and a comma.
        QCOMPARE(proprietesResultat(*ctl),
                 QStringList({code, "Acte deux", "Acte deux, en long", "A|Âge|F|Férié", "F|Férié", "J|Anesthésie",
                              "X|CEC", "25,00", "ATM:Actes techniques"}));
        // The dialog's code goes to the engine as it is.
        QCOMPARE(ScriptedEngine::calls().mid(apresDialogue),
                 QStringList({"Libelle_CCAM_K4(" + code + ")", "LibelleLong_CCAM_K4(" + code + ")",
                              "ListeModificateurs_CCAM_K4()", "GetModificateurActe_CCAM_K4(" + code + "|1)",
                              "GetModificateurActe_CCAM_K4(" + code + "|4)",
                              "GetModificateurActe_CCAM_K4(" + code + "|5)",
                              "GetPrixUnitaireActeSupplement_CCAM_K4(" + code + "|1|0|20240101|9)",
                              "GetCodeRegroupement_CCAM_K4(" + code + "|1|20240101)", "DeConnection_CCAM_K4()"}));
        QVERIFY(services->boites.empty());

        // The next Start opens on the act just chosen.
        PiloteDialogue second("frmSelectCCAM", [&](QDialog &) {
            QCOMPARE(frmSelectCCAM::instance().CodeCCAMSelected(), code);
        });
        // No code is set in between: the control still holds the padded one from the first run,
        // and it must pass through a second Start unchanged.
        ctl->Start();
        QCOMPARE(second.fois(), 1);
    }

    void prixEtRegroupement_data()
    {
        QTest::addColumn<QStringList>("prix");          // price texts, one record each
        QTest::addColumn<QStringList>("regroupements"); // "code:label" of each record
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("prixAttendu");
        QTest::addColumn<QString>("regroupementAttendu");
        QTest::addColumn<QString>("dateDesAppels");
        // No record at all is not an error: both properties stay empty and, as the test checks at
        // its end, no message box appears.
        QTest::newRow("ni prix ni regroupement") << QStringList{} << QStringList{} << "20240101" << "" << ""
                                                 << "20240101";
        // The engine's text may use a point or a comma; both rows must end as "30,50".
        QTest::newRow("séparateur étranger") << QStringList{"30.5"} << QStringList{"ADC:Chirurgie"} << "20240101"
                                             << "30,50" << "ADC:Chirurgie" << "20240101";
        QTest::newRow("séparateur régional") << QStringList{"30,5"} << QStringList{" ADC :  Chirurgie "}
                                             << "20240101" << "30,50" << "ADC:Chirurgie" << "20240101";
        QTest::newRow("le dernier enregistrement") << QStringList{"12", "25"} << QStringList{"ADC:A", "ATM:B"}
                                                   << "20240101" << "25,00" << "ATM:B" << "20240101";
        // An empty reference date is replaced by the service's date in the engine calls, here
        // 20240315.
        QTest::newRow("sans date : aujourd'hui") << QStringList{"25"} << QStringList{"ATM:B"} << "" << "25,00"
                                                 << "ATM:B" << "20240315";
    }
    void prixEtRegroupement()
    {
        QFETCH(QStringList, prix);
        QFETCH(QStringList, regroupements);
        QFETCH(QString, date);
        ctl->setCodeCCAMSelected("AAAA002");
        ctl->setDateReference(date);
        acteConnu("AAAA002");
        std::vector<QStringList> enregistrementsPrix, enregistrementsRegroupement;
        for (const QString &p : prix)
            enregistrementsPrix.push_back({p, ""});
        // The text is split at its first colon and its blanks are kept, so " ADC :  Chirurgie "
        // reaches Start as " ADC " and "  Chirurgie ", and the trimming is left to Start.
        for (const QString &r : regroupements)
            enregistrementsRegroupement.push_back({r.section(':', 0, 0), r.section(':', 1), ""});
        // Must come after acteConnu, whose answers for these two entries are replaced here.
        setAnswer("GetPrixUnitaireActeSupplement_CCAM_K4", enregistrements(enregistrementsPrix));
        setAnswer("GetCodeRegroupement_CCAM_K4", enregistrements(enregistrementsRegroupement));
        const qsizetype apresDialogue = startEtSelectionner();
        QVERIFY(apresDialogue >= 0);
        QTEST(ctl->PrixBaseCCAM(), "prixAttendu");
        QTEST(ctl->RegroupementCCAM(), "regroupementAttendu");
        // Start's own calls, after the dialog's.
        QFETCH(QString, dateDesAppels);
        const QString code = code13("AAAA002");
        const QStringList appels = ScriptedEngine::calls().mid(apresDialogue);
        // Only the presence and the arguments of the two calls matter here; their order is checked
        // in acteChoisi.
        QVERIFY(appels.contains("GetPrixUnitaireActeSupplement_CCAM_K4(" + code + "|1|0|" + dateDesAppels + "|9)"));
        QVERIFY(appels.contains("GetCodeRegroupement_CCAM_K4(" + code + "|1|" + dateDesAppels + ")"));
        QCOMPARE(titres(), QStringList());
    }

    void echecsApresLeDialogue_data()
    {
        QTest::addColumn<QString>("entree");
        QTest::addColumn<QString>("cle");
        QTest::addColumn<int>("propriete"); // index in proprietesResultat
        QTest::addColumn<QString>("source");
        const QString code = code13("AAAA002");
        // The key must be the one acteConnu used, or the good answer would stay in place. With
        // "|4" only activity 4 fails, while 1 and 5 still answer.
        QTest::newRow("activité 4") << "GetModificateurActe_CCAM_K4" << code + "|4" << 5
                                    << "Anomalie (GetModificateurActe_CCAM 4)";
        QTest::newRow("liste des modificateurs") << "ListeModificateurs_CCAM_K4" << "" << 3
                                                 << "Anomalie (ListeModificateurs_CCAM)";
        QTest::newRow("libellé long") << "LibelleLong_CCAM_K4" << code << 2 << "Anomalie (LibelleLong_CCAM)";
        QTest::newRow("prix sans tarif") << "GetPrixUnitaireActeSupplement_CCAM_K4" << "" << 7
                                         << "Anomalie (GetPrixUnitaireActeSupplement_CCAM)";
        QTest::newRow("regroupement") << "GetCodeRegroupement_CCAM_K4" << "" << 8
                                      << "Anomalie (GetCodeRegroupement_CCAM)";
    }
    void echecsApresLeDialogue()
    {
        QFETCH(QString, entree);
        QFETCH(QString, cle);
        QFETCH(int, propriete);
        ctl->setCodeCCAMSelected("AAAA002");
        acteConnu("AAAA002");
        // -10 is the engine's "no price": reported here like any failure.
        setAnswer(entree, reponse(entree.startsWith("GetPrix") ? -10 : -2), cle);
        PiloteDialogue pilote("frmSelectCCAM", [&](QDialog &) {
            // Drops the boxes shown up to this point, so that the titles compared at the end are
            // only those of Start's own calls after the dialog.
            services->boites.clear();
            controle<QPushButton>("cmdAnnuler(1)")->click();
        });
        ctl->Start();
        QStringList attendues{code13("AAAA002"), "Acte deux", "Acte deux, en long", "A|Âge|F|Férié", "F|Férié",
                              "J|Anesthésie", "X|CEC", "25,00", "ATM:Actes techniques"};
        // Only the property whose call failed ends up empty. The later ones are still filled,
        // which shows that one failure does not stop the remaining lookups.
        attendues[propriete].clear();
        QCOMPARE(proprietesResultat(*ctl), attendues);
        QFETCH(QString, source);
        QCOMPARE(titres(), QStringList{source});
        // The connection is closed even when a lookup has failed.
        QCOMPARE(ScriptedEngine::callNames().last(), QStringLiteral("DeConnection_CCAM_K4"));
    }

    void echecsAvantLeDialogue_data()
    {
        QTest::addColumn<int>("connexion");
        QTest::addColumn<int>("specialite");
        QTest::addColumn<QStringList>("appels");
        // With the connection refused nothing else is called, not even the disconnection, so the
        // speciality answer in this row is never used.
        QTest::newRow("ouverture refusée") << 0 << 1 << QStringList{"Connection_CCAM_K4"};
        // Here the connection is open when the speciality fails, so it has to be closed again
        // after the error has been read.
        QTest::newRow("spécialité en échec")
            << 1 << -3
            << QStringList{"Connection_CCAM_K4", "LibelleSpecialite_CCAM_K4", "GetLastError_CCAM_K4",
                           "DeConnection_CCAM_K4"};
    }
    void echecsAvantLeDialogue()
    {
        QFETCH(int, connexion);
        QFETCH(int, specialite);
        setAnswer("Connection_CCAM_K4", reponse(connexion));
        setAnswer("LibelleSpecialite_CCAM_K4", reponse(specialite, {"Chirurgie", "1"}));
        ctl->setCodeCCAMSelected("AAAA002");
        remplirResultats(*ctl);
        // A value other than the 4 set in init: finding 99 afterwards proves that a failed Start
        // leaves this global as it was.
        ModuleCCAM::gSpecialite = 99;
        PiloteDialogue pilote("frmSelectCCAM", [](QDialog &) {});
        ctl->Start();
        QCOMPARE(pilote.fois(), 0);
        QTEST(ScriptedEngine::callNames(), "appels");
        // Unlike a cancel, a failure before the dialog clears nothing: the old results stay and
        // the code is not even padded.
        QStringList attendues(9, QStringLiteral("ancienne valeur"));
        attendues[0] = "AAAA002";
        QCOMPARE(proprietesResultat(*ctl), attendues);
        QCOMPARE(ModuleCCAM::gSpecialite, 99);
        if (specialite < 0)
            QCOMPARE(titres(), QStringList{"Anomalie (LibelleSpecialite_CCAM_K4)"});
    }
};

QTEST_MAIN(TestStart)
#include "tst_start.moc"
