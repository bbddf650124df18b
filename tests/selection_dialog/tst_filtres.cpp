// Activity, phase, SRT and specialty filters: the colour of the act leaves
// and the filter texts.

#include "FixtureSelection.h"
#include "ListeResultatsCCAM.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace Fixture;
using ScriptedEngine::callNames;
using ScriptedEngine::setAnswer;

// Drives the selection dialog against a scripted engine and checks how the activity, phase, SRT
// and specialty filters act on it. A test scripts the engine's answers, opens the dialog, changes
// the filter controls, then reads the leaf colours, the recorded engine calls and the titles of
// the message boxes. Blue marks an act that passes the filters, black one that does not. Answers
// have to be scripted before the step that makes the dialog ask for them. The filter texts and the
// specialty live in ModuleCCAM, outside the dialog, so tests set or read them there.
class TestFiltres : public QObject, Banc {
    Q_OBJECT

    static void cocher(const QString &coches)
    {
        // One character per box, in index order: "101" ticks boxes 0 and 2 and clears box 1. The
        // string must hold at least three characters. A box already in the wanted state emits no
        // change, so only real changes make the dialog react.
        for (int i = 0; i < 3; ++i)
            controle<QCheckBox>(QStringLiteral("chkActivite(%1)").arg(i))->setChecked(coches[i] == QLatin1Char('1'));
    }

private slots:
    // Qt Test runs this before each data row as well as each plain test, so rows start from the
    // same state. Tests that need another mode or a starting act call module() again before
    // opening the dialog.
    void init()
    {
        preparer();
        module();
    }
    void cleanup() { ranger(); }

    void bulles()
    {
        // The phase values and the activity boxes say what they mean.
        ouvrir();
        auto *phase = controle<QComboBox>("cboPhase");
        const QStringList attendues{"Toutes les phases", "Phase 0 : acte réalisé en une seule phase",
                                    "Phase 1 : première phase du traitement",
                                    "Phase 2 : deuxième phase du traitement",
                                    "Phase 3 : troisième phase du traitement"};
        // Checked before the loop because a failed QCOMPARE leaves the test, which keeps
        // attendues[i] within range.
        QCOMPARE(phase->count(), attendues.size());
        for (int i = 0; i < phase->count(); ++i)
            QCOMPARE(phase->itemData(i, Qt::ToolTipRole).toString(), attendues[i]);
        QCOMPARE(controle("chkActivite(0)")->toolTip(), QStringLiteral("Activités 1, 2 et 3 : actes chirurgicaux et médicaux"));
        QCOMPARE(controle("chkActivite(1)")->toolTip(), QStringLiteral("Activité 4 : anesthésie"));
        QCOMPARE(controle("chkActivite(2)")->toolTip(), QStringLiteral("Activité 5 : circulation extracorporelle (CEC)"));
    }

    // The res columns and srt are the engine's return values: 1 passes, 0 does not, a negative
    // value is a failure. "phase" is the index in the combo box, one more than the phase number,
    // with 0 for all phases. "appels" lists the exact calls in order: SRT, activity, phase,
    // specialty, stopping at the first test that excludes the act.
    void regleDeCouleur_data()
    {
        QTest::addColumn<int>("useSrt");
        QTest::addColumn<int>("srt");
        QTest::addColumn<int>("resActivite");
        QTest::addColumn<QString>("activites");
        QTest::addColumn<QString>("coches");
        QTest::addColumn<int>("phase");
        QTest::addColumn<int>("resPhase");
        QTest::addColumn<QString>("phases");
        QTest::addColumn<bool>("restreint");
        QTest::addColumn<int>("resSpecialite");
        QTest::addColumn<bool>("bleu");
        QTest::addColumn<QStringList>("appels");
        QTest::addColumn<QString>("erreur");

        const QStringList ap{"Activite_CCAM_K4", "Phase_CCAM_K4"};
        const QStringList tout{"IsSRT_CCAM_K4", "Activite_CCAM_K4", "Phase_CCAM_K4", "TestCodeSpecialite_CCAM_K4"};
        // useSrt srt resAct activites coches phase resPhase phases restreint resSpec bleu appels erreur
        QTest::newRow("tout passe") << 0 << 0 << 1 << "1" << "111" << 0 << 1 << "0" << false << 1 << true << ap << "";
        QTest::newRow("non SRT en mode SRT") << 1 << 0 << 1 << "1" << "100" << 1 << 1 << "0" << true << 1 << false
                                             << QStringList{"IsSRT_CCAM_K4"} << "";
        // A failed SRT test lets the act go on to the next tests and shows no box, unlike a
        // failure of the three other tests, which adds an "Anomalie" title.
        QTest::newRow("échec SRT compte SRT") << 1 << -1 << 1 << "1" << "100" << 1 << 1 << "0" << false << 1 << true
                                              << QStringList{"IsSRT_CCAM_K4"} + ap << "";
        QTest::newRow("SRT, tous les tests") << 1 << 1 << 1 << "1" << "100" << 1 << 1 << "0" << true << 1 << true
                                             << tout << "";
        QTest::newRow("activités vides") << 0 << 0 << 0 << "" << "111" << 0 << 1 << "0" << false << 1 << false
                                         << QStringList{"Activite_CCAM_K4"} << "";
        // Box 1 stands for activity 4, so with "101" an act that has only activity 4 is excluded,
        // and its phase is not asked.
        QTest::newRow("anesthésie décochée") << 0 << 0 << 1 << "4" << "101" << 0 << 1 << "0" << false << 1 << false
                                             << QStringList{"Activite_CCAM_K4"} << "";
        // One matching piece is enough: with "100", which accepts activities 1 to 3, the 4 in
        // "4|2" fails but the 2 passes.
        QTest::newRow("une pièce sur deux passe") << 0 << 0 << 1 << "4|2" << "100" << 0 << 1 << "0" << false << 1
                                                  << true << ap << "";
        QTest::newRow("CEC seule") << 0 << 0 << 1 << "5" << "001" << 0 << 1 << "0" << false << 1 << true << ap << "";
        // Activity 6 belongs to none of the three boxes, so the act stays black even with all of
        // them ticked.
        QTest::newRow("activité inconnue") << 0 << 0 << 1 << "6" << "111" << 0 << 1 << "0" << false << 1 << false
                                           << QStringList{"Activite_CCAM_K4"} << "";
        // A failure counts as a pass: the box is shown, the phase is still asked and the act ends
        // up blue.
        QTest::newRow("échec activité") << 0 << 0 << -3 << "" << "111" << 0 << 1 << "0" << false << 1 << true << ap
                                        << "Anomalie (Activite_CCAM)";
        // Index 3 selects phase 2, which is not in "0|1".
        QTest::newRow("phase 2 absente") << 0 << 0 << 1 << "1" << "111" << 3 << 1 << "0|1" << false << 1 << false << ap
                                         << "";
        QTest::newRow("phase 2 présente") << 0 << 0 << 1 << "1" << "111" << 3 << 1 << "1|2" << false << 1 << true << ap
                                          << "";
        // With index 0 even an empty phase list passes, though the engine is still asked for it.
        QTest::newRow("toutes les phases") << 0 << 0 << 1 << "1" << "111" << 0 << 1 << "" << false << 1 << true << ap
                                           << "";
        // Index 1 selects phase 0. Neither "x" nor the empty piece after the bar may be taken for
        // it, as would happen with a conversion that yields 0 for unreadable text.
        QTest::newRow("phase illisible") << 0 << 0 << 1 << "1" << "111" << 1 << 1 << "x|" << false << 1 << false << ap
                                         << "";
        QTest::newRow("échec phase") << 0 << 0 << 1 << "1" << "111" << 4 << -2 << "" << false << 1 << true << ap
                                     << "Anomalie (Phase_CCAM)";
        QTest::newRow("hors spécialité") << 0 << 0 << 1 << "1" << "111" << 0 << 1 << "0" << true << 0 << false
                                         << ap + QStringList{"TestCodeSpecialite_CCAM_K4"} << "";
        QTest::newRow("échec spécialité") << 0 << 0 << 1 << "1" << "111" << 0 << 1 << "0" << true << -1 << true
                                          << ap + QStringList{"TestCodeSpecialite_CCAM_K4"}
                                          << "Anomalie (TestCodeSpecialite_CCAM)";
    }
    void regleDeCouleur()
    {
        QFETCH(int, useSrt);
        QFETCH(QString, coches);
        QFETCH(int, phase);
        QFETCH(bool, restreint);
        module(useSrt);
        frmSelectCCAM &dialogue = ouvrir();
        cocher(coches);
        controle<QComboBox>("cboPhase")->setCurrentIndex(phase);
        controle<QCheckBox>("chkRestrictionSpecialite")->setChecked(restreint);
        // Set after the dialog is open and before the colour is asked for: the specialty call
        // checked at the end must carry this value.
        ModuleCCAM::gSpecialite = 3;

        // Opening the dialog and moving the filters have already called the engine. The reset here
        // and the clearing of the boxes below leave only what the single CouleurActe call causes.
        ScriptedEngine::reset();
        QFETCH(int, srt);
        QFETCH(int, resActivite);
        QFETCH(QString, activites);
        QFETCH(int, resPhase);
        QFETCH(QString, phases);
        QFETCH(int, resSpecialite);
        setAnswer("IsSRT_CCAM_K4", reponse(srt));
        setAnswer("Activite_CCAM_K4", reponse(resActivite, {activites}));
        setAnswer("Phase_CCAM_K4", reponse(resPhase, {phases}));
        setAnswer("TestCodeSpecialite_CCAM_K4", reponse(resSpecialite));
        services->boites.clear();

        const QColor couleur = dialogue.CouleurActe(code13("AAAA001"));
        QFETCH(bool, bleu);
        QCOMPARE(couleur, bleu ? QColor(0, 0, 255) : QColor(0, 0, 0));
        QStringList noms = callNames();
        noms.removeAll("GetLastError_CCAM_K4"); // the error box's own call
        QTEST(noms, "appels");
        QFETCH(QString, erreur);
        QCOMPARE(titres(), erreur.isEmpty() ? QStringList() : QStringList{erreur});
        // Only rows that get as far as the specialty test have this call. Its arguments must be
        // the act's code, then the current specialty.
        if (restreint && callNames().contains("TestCodeSpecialite_CCAM_K4"))
            QCOMPARE(appelsDe("TestCodeSpecialite_CCAM_K4"),
                     QStringList{"TestCodeSpecialite_CCAM_K4(" + code13("AAAA001") + "|3)"});
    }

    // Box 0 contributes "1|2|3", box 1 "4" and box 2 "5", so "101" gives "1|2|3|5". Combo index 0
    // lists the four phases, and any other index gives its value less one: 3 gives "2".
    void textesDesFiltres_data()
    {
        QTest::addColumn<QString>("coches");
        QTest::addColumn<int>("phase");
        QTest::addColumn<QString>("activites");
        QTest::addColumn<QString>("phases");
        QTest::newRow("aucune") << "000" << 0 << "" << "0|1|2|3";
        QTest::newRow("anesthésie") << "010" << 1 << "4" << "0";
        QTest::newRow("1 à 4") << "110" << 3 << "1|2|3|4" << "2";
        QTest::newRow("1 à 3 et 5") << "101" << 4 << "1|2|3|5" << "3";
        QTest::newRow("4 et 5") << "011" << 2 << "4|5" << "1";
        QTest::newRow("toutes") << "111" << 0 << "1|2|3|4|5" << "0|1|2|3";
    }
    void textesDesFiltres()
    {
        QFETCH(QString, coches);
        QFETCH(int, phase);
        ouvrir();
        // Set from code, as the user would: the click handling rebuilds the texts.
        cocher(coches);
        controle<QComboBox>("cboPhase")->setCurrentIndex(phase);
        QTEST(ModuleCCAM::gStrActivite, "activites");
        QTEST(ModuleCCAM::gStrPhase, "phases");
    }

    void changementDeFiltreRecolore()
    {
        module(0, code13("AAAA001"));
        // 12 and 10 are the nodes A12 and A10 without their letter: the chapter holding the act
        // and the one above it. The test expands nothing itself, yet needs both act leaves to be
        // present.
        setAnswer("ArborescenceCode_CCAM_K4", reponse(1, {"12|10"}));
        // Only the second act gets phase 1, so selecting that phase further down must turn it blue
        // and leave the first one black.
        setAnswer("Phase_CCAM_K4", reponse(1, {"1"}), code13("AAAA002"));
        frmSelectCCAM &dialogue = ouvrir();
        QTreeWidgetItem *un = noeud("B" + code13("AAAA001"));
        QTreeWidgetItem *deux = noeud("B" + code13("AAAA002"));
        QVERIFY(controle("txtLibelleLong")->isVisible());

        cocher("000");
        QCOMPARE(un->foreground(0).color(), QColor(Qt::black));
        QCOMPARE(deux->foreground(0).color(), QColor(Qt::black));
        QCOMPARE(ModuleCCAM::gStrActivite, QString());
        // Chapters keep the tree's own colour.
        QVERIFY(!noeud("A12")->data(0, Qt::ForegroundRole).isValid());
        // With the tree shown no search is redone: the panel keeps the act, which stays chosen.
        QVERIFY(controle("txtLibelleLong")->isVisible());
        QCOMPARE(dialogue.CodeCCAMSelected(), code13("AAAA001"));

        cocher("100");
        controle<QComboBox>("cboPhase")->setCurrentIndex(2); // phase 1
        QCOMPARE(un->foreground(0).color(), QColor(Qt::black));
        QCOMPARE(deux->foreground(0).color(), QColor(0, 0, 255));
        QCOMPARE(ModuleCCAM::gStrPhase, QStringLiteral("1"));
    }

    // A filter click runs the shown mode's search only; a hidden mode's runs
    // when it is next shown, once, silently, and its engine error shows then.
    void modesCachesAuProchainAffichage()
    {
        setAnswer("RechercheCodeLexico_CCAM_K4", enregistrements({{code13("AAAA001"), "Acte un", ""}}));
        setAnswer("RechercheParCode_CCAM_K4", enregistrements({{code13("AAAA002"), "Acte deux", ""}}));
        setAnswer("RechercheCodeParPas_CCAM_K4", enregistrements({{code13("AAAA001"), "Acte un", ""}}));
        ouvrir();
        // Option 0 shows the tree, 1 the lexical search, 2 the step-by-step search and 3 the
        // synthesis code search.
        const auto option = [](int k) { return controle<QRadioButton>(QStringLiteral("optSearch(%1)").arg(k)); };
        option(1)->click();
        controle<QComboBox>("DebLexico1")->setEditText("acte");
        controle<QPushButton>("BoutonRechercheLexico")->click();
        option(3)->click();
        taper(controle("txtCodeRechercheSaisi"), "a");
        controle<QPushButton>("BoutonRechercheSynthese")->click();
        option(2)->click();
        taper(controle("Deb"), "ac");
        const auto nombre = [](const char *entree) { return appelsDe(entree).size(); };
        // Counts taken once all three searches have run, with mode 2 left on screen; the checks
        // below are relative to them.
        const qsizetype lexico = nombre("RechercheCodeLexico_CCAM_K4"), synthese = nombre("RechercheParCode_CCAM_K4"),
                        pas = nombre("RechercheCodeParPas_CCAM_K4");

        controle<QComboBox>("cboPhase")->setCurrentIndex(2); // phase 1
        QCOMPARE(nombre("RechercheCodeParPas_CCAM_K4"), pas + 1);
        QCOMPARE(nombre("RechercheCodeLexico_CCAM_K4"), lexico);
        QCOMPARE(nombre("RechercheParCode_CCAM_K4"), synthese);
        option(1)->click();
        QCOMPARE(nombre("RechercheCodeLexico_CCAM_K4"), lexico + 1);
        // The postponed search must use the filter in force when it runs: phase 1, chosen after
        // the first lexical search.
        QVERIFY(appelsDe("RechercheCodeLexico_CCAM_K4").constLast().contains(QStringLiteral("|1|")));
        QCOMPARE(controle<ListeResultatsCCAM>("fpListeLexicoCCAM")->ListCount(), 1);
        option(3)->click();
        QCOMPARE(nombre("RechercheParCode_CCAM_K4"), synthese + 1);
        option(1)->click();
        // Nothing has changed since this mode was last shown, so showing it again must not search
        // again.
        QCOMPARE(nombre("RechercheCodeLexico_CCAM_K4"), lexico + 1);
        QVERIFY(services->boites.empty());

        // The tree shown: only the colours; the error of a hidden search waits for its mode.
        option(0)->click();
        // From here the lexical search fails, but with the tree on screen the filter change below
        // must not start any search, so the failure cannot show yet.
        setAnswer("RechercheCodeLexico_CCAM_K4", reponse(-3));
        const qsizetype appels = ScriptedEngine::calls().size();
        controle<QComboBox>("cboPhase")->setCurrentIndex(0);
        for (const QString &appel : ScriptedEngine::calls().mid(appels))
            QVERIFY2(!appel.startsWith("Recherche"), qPrintable(appel));
        QVERIFY(services->boites.empty());
        option(1)->click();
        QCOMPARE(titres(), QStringList{"Anomalie (RechercheCodeLexico_CCAM)"});
        // The failed search empties the list; the row found earlier must not stay.
        QCOMPARE(controle<ListeResultatsCCAM>("fpListeLexicoCCAM")->ListCount(), 0);

        // Without criteria, the search a mode runs when shown is silent, as at a click.
        controle<QComboBox>("DebLexico1")->clearEditText();
        option(2)->click();
        controle<QComboBox>("cboPhase")->setCurrentIndex(1);
        option(1)->click();
        // The title is still the single one from before. The engine would still answer -3, so a
        // second title would mean the search reached it, and another title that the missing
        // criteria were reported.
        QCOMPARE(titres(), QStringList{"Anomalie (RechercheCodeLexico_CCAM)"});
    }

    void reponsesGardees()
    {
        // The engine is asked once per act and test for a showing of the
        // dialog; every filter change recolours from those answers.
        const QString un = code13("AAAA001"), deux = code13("AAAA002");
        setAnswer("Activite_CCAM_K4", reponse(1, {"1|2"}), un);
        setAnswer("Phase_CCAM_K4", reponse(1, {"0"}), un);
        setAnswer("Activite_CCAM_K4", reponse(1, {"4"}), deux);
        setAnswer("Phase_CCAM_K4", reponse(1, {"1|2"}), deux);
        setAnswer("TestCodeSpecialite_CCAM_K4", reponse(0), deux);
        // Both values must be set before the dialog opens, because the first colours checked
        // already depend on the specialty restriction.
        ModuleCCAM::gTypeSpecialite = 1;
        ModuleCCAM::gSpecialite = 7;
        ouvrir();
        // Opening A10 is enough for both act leaves to be found, although they sit under A12,
        // which the test does not open.
        noeud("A10")->setExpanded(true);
        // Gives one letter per act, the first act first: 'b' for blue, 'n' for any other colour.
        // The nodes are looked up at each call, so no item pointer is kept between steps.
        auto couleurs = [&] {
            QString c;
            for (const QString &acte : {un, deux})
                c += noeud("B" + acte)->foreground(0).color() == QColor(0, 0, 255) ? 'b' : 'n';
            return c;
        };
        QCOMPARE(couleurs(), QStringLiteral("bn")); // the specialty box is ticked at loading
        // The first act has activities 1 and 2 and phase 0; the second has activity 4, phases 1
        // and 2, and fails the specialty test. So {"111", 2, true} gives "nn": phase 1 excludes
        // the first act and the specialty the second. {"011", 0, false} gives "nb", since box 0 is
        // clear and box 1 ticked.
        const struct {
            const char *coches;
            int phase;
            bool restreint;
            const char *attendu;
        } etapes[] = {
            {"111", 0, false, "bb"}, {"010", 0, false, "nb"}, {"100", 0, false, "bn"}, {"000", 0, false, "nn"},
            {"111", 3, false, "nb"}, {"111", 1, false, "bn"}, {"111", 2, true, "nn"},  {"111", 0, true, "bn"},
            {"011", 0, false, "nb"},
        };
        for (const auto &e : etapes) {
            cocher(QLatin1String(e.coches));
            controle<QComboBox>("cboPhase")->setCurrentIndex(e.phase);
            controle<QCheckBox>("chkRestrictionSpecialite")->setChecked(e.restreint);
            QVERIFY2(couleurs() == QLatin1String(e.attendu),
                     qPrintable(QStringLiteral("%1 phase %2 : %3").arg(e.coches).arg(e.phase).arg(couleurs())));
        }
        // At most one call rather than exactly one, since a test is not asked when an earlier one
        // already excludes the act. filter() keeps the calls whose text contains the act's code.
        for (const char *entree : {"Activite_CCAM_K4", "Phase_CCAM_K4", "TestCodeSpecialite_CCAM_K4"})
            for (const QString &acte : {un, deux})
                QVERIFY2(appelsDe(entree).filter(acte).size() <= 1, entree);
        QVERIFY(services->boites.empty());

        // A new showing asks again: the engine may have changed since.
        ScriptedEngine::reset();
        classification();
        ouvrir();
        noeud("A10")->setExpanded(true);
        QCOMPARE(appelsDe("Activite_CCAM_K4").filter(deux).size(), 1);
        // The second act was black at the first showing because its specialty test answered 0.
        // That answer is not scripted again after the reset, so blue also shows that the old
        // result was not reused.
        QCOMPARE(couleurs(), QStringLiteral("bb"));
    }

    void echecRedemande()
    {
        // A failed answer is not kept: each recolouring asks and reports it
        // again, and the failed test counts as passed.
        const QString un = code13("AAAA001");
        // Only the first act fails; the second keeps a normal answer, so the same recolourings
        // show both behaviours side by side.
        setAnswer("Activite_CCAM_K4", reponse(-3), un);
        ScriptedEngine::setLastError("Table absente");
        ouvrir();
        noeud("A10")->setExpanded(true);
        QCOMPARE(titres(), QStringList{"Anomalie (Activite_CCAM)"});
        cocher("011");
        cocher("001");
        // One box from the opening and one from each filter step. Going from "011" to "001"
        // changes box 1 alone, hence a single recolouring.
        QCOMPARE(titres(), QStringList(3, "Anomalie (Activite_CCAM)"));
        QCOMPARE(appelsDe("Activite_CCAM_K4").filter(un).size(), 3);
        // Blue although only activity 5 is ticked: the failed activity test excludes nothing.
        QCOMPARE(noeud("B" + un)->foreground(0).color(), QColor(0, 0, 255));
        // The other act, answered once, is black for activity 5 alone.
        QCOMPARE(appelsDe("Activite_CCAM_K4").filter(code13("AAAA002")).size(), 1);
        QCOMPARE(noeud("B" + code13("AAAA002"))->foreground(0).color(), QColor(Qt::black));
    }
};

QTEST_MAIN(TestFiltres)
#include "tst_filtres.moc"
