// The two typed searches end to end on the whole real CCAM (skipped where it
// was not imported): Start, "Pas à pas" scrolled to its end, then "Lexico",
// one act chosen and read back from the control. What is expected comes from
// the import tables, read without the engine.

#include "../ccam_engine/Reference.h"
#include "../selection_dialog/PiloteDialogue.h"
#include "ListeResultatsCCAM.h"
#include "ServicesDeTest.h"
#include "ctlCCAM_K4.h"
#include "frmSelectCCAM.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <set>

// The expected codes are read from the import tables first, the dialog is driven inside the
// pilot's callback while Start runs, and nearly all checks wait until Start has returned. The
// callback therefore only gathers values into locals of the test.
class TestRecherchesMoteur : public QObject {
    Q_OBJECT

    static QStringList colonne(const ListeResultatsCCAM *liste, int c)
    {
        // Both result lists are read this way: column 0 holds the long label and column 1 the
        // act's code. An empty list gives an empty result.
        QStringList t;
        for (int i = 0; i < liste->ListCount(); ++i)
            t << liste->TexteCellule(i, c);
        return t;
    }

private slots:
    // Code that formats through a default QLocale then uses French separators, whatever the
    // machine's own locale is.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::French, QLocale::France)); }

    void pasAPasPuisLexico()
    {
        const QString ini = qEnvironmentVariable("CCAM_BUILD_DIR") + "/real/SESAM.ini";
        const std::filesystem::path tables = std::filesystem::path(qEnvironmentVariable("CCAM_DATA_DIR").toStdString()) / "ccam";
        // Both the engine's database and the raw tables are needed, as one is tested against the
        // other. An unset variable gives a path that starts at the root, which normally ends in
        // the same skip.
        if (!QFileInfo::exists(ini) || !std::filesystem::exists(tables / "actes.tsv"))
            QSKIP(qPrintable("CCAM complète absente (" + ini + ") : ../shared/data n'a pas été importé"));
        const reference::Tables t = reference::charger(tables);
        const std::vector<std::string> attendusPasAPas = reference::parPas(t, "echographie");
        // Pins the reference itself: if the imported data or its filter changes, the test stops
        // here and not in a confusing comparison of lists later.
        QCOMPARE(attendusPasAPas.size(), size_t(107));
        const std::set<std::string> attendusLexico = reference::lexical(t, {"scanographie", "thorax"});
        // With an empty set the inclusion loop further down would pass without checking anything,
        // and no row could be chosen.
        QVERIFY(!attendusLexico.empty());

        ServicesDeTest::Installation services(QDate(2025, 6, 1));
        ctlCCAM_K4 controle;
        controle.setCheminSESAMIni(ini);
        controle.setGrilleTarifaire("9");

        QStringList codesPasAPas, codesLexico;
        int lignesVues = 0;
        QString choisi, libelleChoisi, prixAffiche;
        // Starts at true so that a callback that never ran fails the check after Start.
        bool restreint = true;
        PiloteDialogue pilote("frmSelectCCAM", [&](QDialog &dialogue) {
            restreint = dialogue.findChild<QCheckBox *>("chkRestrictionSpecialite")->isChecked();
            dialogue.findChild<QRadioButton *>("optSearch(2)")->click();
            auto *deb = dialogue.findChild<QLineEdit *>("Deb");
            auto *liste = dialogue.findChild<ListeResultatsCCAM *>("fpListeCCAMPasaPAS");
            auto *timer = dialogue.findChild<QTimer *>("Timer_CCAM");
            QTest::keyClicks(deb, "echographie");
            // Read before any scrolling, so it measures what the user sees right after typing.
            lignesVues = liste->LignesVisibles();
            // The user scrolls to the end until no page follows.
            const auto enBas = [&] { liste->verticalScrollBar()->setValue(liste->verticalScrollBar()->maximum()); };
            // The comma expression scrolls first and then tests the timer. The macro evaluates it
            // again while events run, so a page that lengthens the list is followed by a scroll to
            // the new end. It stops when the timer is idle even after a scroll.
            QTRY_VERIFY_WITH_TIMEOUT((enBas(), !timer->isActive()), 30000);
            codesPasAPas = colonne(liste, 1);

            dialogue.findChild<QRadioButton *>("optSearch(1)")->click();
            QTest::keyClicks(dialogue.findChild<QComboBox *>("DebLexico1"), "scanographie");
            QTest::keyClicks(dialogue.findChild<QComboBox *>("DebLexico2"), "thorax");
            dialogue.findChild<QPushButton *>("BoutonRechercheLexico")->click();
            auto *lexico = dialogue.findChild<ListeResultatsCCAM *>("fpListeLexicoCCAM");
            codesLexico = colonne(lexico, 1);
            // One of the acts holding both words, clicked, then validated.
            for (int i = 0; i < lexico->ListCount(); ++i) {
                // The search may list acts the reference does not hold, so the first row is not
                // good enough: only a code from the reference set is taken.
                if (attendusLexico.count(lexico->TexteCellule(i, 1).toStdString())) {
                    // The click is aimed through visualRect, in viewport coordinates, so the row
                    // has to be scrolled into view first.
                    lexico->scrollTo(lexico->model()->index(i, 0));
                    QTest::mouseClick(lexico->viewport(), Qt::LeftButton, {},
                                      lexico->visualRect(lexico->model()->index(i, 0)).center());
                    choisi = lexico->TexteCellule(i, 1);
                    libelleChoisi = lexico->TexteCellule(i, 0);
                    break;
                }
            }
            // Read before the validating click, which ends the dialog.
            prixAffiche = dialogue.findChild<QLabel *>("LblLibellePrix")->text();
            dialogue.findChild<QPushButton *>("cmdAnnuler(1)")->click();
        });
        controle.Start();
        QCOMPARE(pilote.fois(), 1);
        QVERIFY(!restreint);

        // Every act in force whose label begins with ECHOGRAPHIE, once, in
        // label order, however many pages it took.
        QStringList attendus;
        for (const std::string &c : attendusPasAPas)
            attendus << QString::fromStdString(c);
        // Comparing whole lists checks the order, the count and the absence of duplicates at page
        // joins in one go.
        QCOMPARE(codesPasAPas, attendus);
        QVERIFY2(lignesVues >= 18, qPrintable(QString::number(lignesVues)));

        // Every act holding both words is listed (a search may list more,
        // ranked its own way).
        const std::set<QString> listes(codesLexico.begin(), codesLexico.end());
        // The set drops repeated codes, so equal sizes mean that no act is listed twice.
        QCOMPARE(listes.size(), size_t(codesLexico.size()));
        for (const std::string &c : attendusLexico)
            QVERIFY2(listes.count(QString::fromStdString(c)), c.c_str());

        // The control holds the chosen act.
        QVERIFY(!choisi.isEmpty());
        QCOMPARE(controle.CodeCCAMSelected().trimmed(), choisi);
        // The control keeps the code padded with blanks to 13 characters, hence the trim in the
        // comparison above.
        QCOMPARE(controle.CodeCCAMSelected().size(), 13);
        const auto acte = std::find_if(t.actes.begin(), t.actes.end(),
                                       [&](const reference::Acte &a) { return a.code == choisi.toStdString(); });
        QVERIFY(acte != t.actes.end());
        QCOMPARE(controle.LibelleCourtCodeCCAM(), QString::fromStdString(acte->libelleCourt));
        // Three sources must agree on the long label: the row clicked, the control and the import
        // table.
        QCOMPARE(controle.LibelleLongCodeCCAM(), libelleChoisi);
        QCOMPARE(libelleChoisi, QString::fromStdString(acte->libelleLong));
        // Checked first because an empty price would reduce the next check to the bare " € Au "
        // prefix.
        QVERIFY2(!controle.PrixBaseCCAM().isEmpty(), qPrintable(choisi + " / " + prixAffiche));
        QVERIFY2(prixAffiche.startsWith(controle.PrixBaseCCAM() + " € Au "), qPrintable(prixAffiche));
        QVERIFY2(services.boites.empty(), qPrintable(services.boites.empty() ? "" : services.boites[0].texte));
    }
};

QTEST_MAIN(TestRecherchesMoteur)
#include "tst_recherches_moteur.moc"
