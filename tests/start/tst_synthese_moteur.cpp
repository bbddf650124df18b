// The synthesis search and the specialty list end to end on the whole real
// CCAM (skipped where it was not imported): the three real pickers, the search,
// an act validated and read back from the control; the anaesthetists' acts.
// What is expected comes from the import tables, read without the engine.

#include "../ccam_engine/Reference.h"
#include "../selection_dialog/PiloteDialogue.h"
#include "ListeResultatsCCAM.h"
#include "RemplissageArbre.h"
#include "ServicesDeTest.h"
#include "ctlCCAM_K4.h"
#include "frmSelectCCAM.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <set>

namespace {

// Ties the two views of one import together: the ini is handed to the control, the tables give the
// expected results. Both must be present, or the tests skip.
struct Donnees {
    QString ini;
    std::filesystem::path tables;
    bool presentes() const { return QFileInfo::exists(ini) && std::filesystem::exists(tables / "actes.tsv"); }
};

// With the environment variables unset the paths still form but name no imported data, so
// presentes() is normally false and the tests skip rather than fail.
Donnees donnees()
{
    return {qEnvironmentVariable("CCAM_BUILD_DIR") + "/real/SESAM.ini",
            std::filesystem::path(qEnvironmentVariable("CCAM_DATA_DIR").toStdString()) / "ccam"};
}

// Rows are read from top to bottom, so the result also records the display order, which the
// synthesis test compares. An empty list gives an empty result.
QStringList colonne(const ListeResultatsCCAM *liste, int c)
{
    QStringList t;
    for (int i = 0; i < liste->ListCount(); ++i)
        t << liste->TexteCellule(i, c);
    return t;
}

// In the picker that opens from `bouton`, clicks the first node `accepte`
// takes, then "&OK"; returns that node's text.
QString choisirDansLeSelecteur(QDialog &dialogue, const QString &bouton, const QString &nom,
                               const std::function<bool(const QTreeWidgetItem *)> &accepte)
{
    QString texte;
    // Set up before the click below, because texte and fois() are read as soon as that click
    // returns. It works nested inside the callback that drives the main dialog.
    PiloteDialogue pilote(nom, [&](QDialog &selecteur) {
        auto *tree = selecteur.findChild<QTreeWidget *>();
        // The iterator visits parents before their children and includes collapsed branches, so
        // the first match can be a node not yet on screen.
        for (QTreeWidgetItemIterator it(tree); *it; ++it) {
            if (!accepte(*it))
                continue;
            // A node under a collapsed parent has an empty rectangle, and the click would miss it.
            // The node itself need not be expanded.
            for (QTreeWidgetItem *p = (*it)->parent(); p; p = p->parent())
                p->setExpanded(true);
            // visualItemRect is in viewport coordinates, so the node must be scrolled into view
            // before its centre is computed.
            tree->scrollToItem(*it);
            QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(*it).center());
            texte = (*it)->text(0);
            break;
        }
        // Reached even when no node was accepted; texte then stays empty and the caller's endsWith
        // checks fail.
        selecteur.findChild<QPushButton *>("cmdOK(0)")->click();
    });
    dialogue.findChild<QToolButton *>(bouton)->click();
    // An empty string also reports a picker that did not open, or opened more than once.
    return pilote.fois() == 1 ? texte : QString();
}

} // namespace

class TestSyntheseMoteur : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::French, QLocale::France)); }

    void troisSelecteursPuisRecherche()
    {
        const Donnees d = donnees();
        if (!d.presentes())
            QSKIP(qPrintable("CCAM complète absente (" + d.ini + ") : ../shared/data n'a pas été importé"));
        const reference::Tables t = reference::charger(d.tables);
        QStringList attendus;
        // Only active acts whose code starts with the letters chosen below count: EB from the
        // topography, Q from the action, M from the access mode. A code starting with EBQA is left
        // out.
        for (const reference::Acte &a : t.actes)
            if (a.actif && a.code.compare(0, 4, "EBQM") == 0)
                attendus << QString::fromStdString(a.code);
        // The later comparison is by position, so the search must list its codes in ascending
        // order.
        std::sort(attendus.begin(), attendus.end());
        // With at least two results, choosing the last row cannot be confused with choosing the
        // first.
        QVERIFY(attendus.size() > 1);

        ServicesDeTest::Installation services(QDate(2025, 6, 1));
        ctlCCAM_K4 controle;
        controle.setCheminSESAMIni(d.ini);
        controle.setGrilleTarifaire("9");
        // Results are collected here and checked after Start() returns: a failing QVERIFY inside
        // the callback would leave only the callback, before the dialog is closed.
        QString topographie, action, mode, affichage;
        QStringList codes;
        PiloteDialogue pilote("frmSelectCCAM", [&](QDialog &dialogue) {
            dialogue.findChild<QRadioButton *>("optSearch(3)")->click();
            // The key must equal EB exactly, so neither its ancestors nor its finer subdivisions
            // are taken.
            topographie = choisirDansLeSelecteur(dialogue, "RechercheApprofondieTopographie(0)", "frmSelectTopographie",
                                                 [](const QTreeWidgetItem *n) {
                                                     return n->data(0, RolesNoeud::Cle).toString() == "EB";
                                                 });
            action = choisirDansLeSelecteur(dialogue, "RechercheeApprofondieAction(0)", "frmSelectAction",
                                            [](const QTreeWidgetItem *n) {
                                                // This tree is matched on the ActionARendre role,
                                                // whereas the other two are matched on Cle.
                                                return n->data(0, RolesNoeud::ActionARendre).toString() == "Q";
                                            });
            mode = choisirDansLeSelecteur(dialogue, "RechercheApprofondieVoieAcces(0)", "frmSelectModeAcces",
                                          [](const QTreeWidgetItem *n) {
                                              // Top-level nodes are refused, so the match is the
                                              // first nested node whose key starts with M.
                                              return n->parent() && n->data(0, RolesNoeud::Cle).toString().startsWith('M');
                                          });
            // Read before the search runs: the choices EB, Q and M must show as single letters, "E
            // B Q M".
            affichage = dialogue.findChild<QLineEdit *>("txtCodeRecherche")->text();
            dialogue.findChild<QPushButton *>("BoutonRechercheSynthese")->click();
            auto *liste = dialogue.findChild<ListeResultatsCCAM *>("fpListeSyntheseCCAM");
            codes = colonne(liste, 1);
            if (liste->ListCount() > 0) {
                QTest::mouseClick(liste->viewport(), Qt::LeftButton, {},
                                  liste->visualRect(liste->model()->index(liste->ListCount() - 1, 0)).center());
            }
            // This button must close the dialog without losing the act clicked in the list, since
            // the code is read back from the control afterwards.
            dialogue.findChild<QPushButton *>("cmdAnnuler(1)")->click();
        });
        controle.Start();
        QCOMPARE(pilote.fois(), 1);
        QVERIFY(topographie.endsWith(" (EB)"));
        QVERIFY2(action.endsWith(" (Q)"), qPrintable(action));
        QVERIFY2(mode.endsWith(')'), qPrintable(mode));
        QCOMPARE(affichage, QStringLiteral("E B Q M"));
        QCOMPARE(codes, attendus);
        QCOMPARE(controle.CodeCCAMSelected().trimmed(), attendus.constLast());
        QVERIFY(!controle.LibelleLongCodeCCAM().isEmpty());
        // The message may be evaluated even when the check passes, so boites[0] is reached only if
        // a box exists.
        QVERIFY2(services.boites.empty(), qPrintable(services.boites.empty() ? "" : services.boites[0].texte));
    }

    void actesDesAnesthesistes()
    {
        const Donnees d = donnees();
        if (!d.presentes())
            QSKIP(qPrintable("CCAM complète absente (" + d.ini + ") : ../shared/data n'a pas été importé"));
        // Without a specialty table of acts, the anaesthetists have every act
        // in force with the anaesthesia activity.
        const reference::Tables t = reference::charger(d.tables);
        // Sets are used because an act can have several rows in the regroupements table but must
        // be expected once.
        std::set<std::string> actifs, attendus;
        for (const reference::Acte &a : t.actes)
            if (a.actif)
                actifs.insert(a.code);
        // Column 0 is the act code and column 1 the activity. A row with activity 4 counts only if
        // its act is also in actifs; a row with activity 1 is passed over.
        for (const auto &l : reference::lire(d.tables / "regroupements.tsv"))
            if (l[1] == "4" && actifs.count(l[0]))
                attendus.insert(l[0]);
        // Guards against a hollow success, where an empty list would equal an empty expectation.
        QVERIFY(attendus.size() > 100);

        ServicesDeTest::Installation services(QDate(2025, 6, 1));
        ctlCCAM_K4 controle;
        controle.setCheminSESAMIni(d.ini);
        controle.setGrilleTarifaire("9");
        controle.setSpecialitePraticien(2);
        QStringList codes;
        QString choisi;
        PiloteDialogue pilote("frmSelectCCAM", [&](QDialog &dialogue) {
            dialogue.findChild<QRadioButton *>("optSearch(3)")->click();
            dialogue.findChild<QPushButton *>("cmdSearchCCAMParSpecialite")->click();
            auto *liste = dialogue.findChild<ListeResultatsCCAM *>("fpListeLexicoCCAM");
            codes = colonne(liste, 1);
            // The third row, index 2, needs at least three results. With fewer, choisi stays empty
            // and the check after Start() fails.
            if (liste->ListCount() > 2) {
                QTest::mouseClick(liste->viewport(), Qt::LeftButton, {},
                                  liste->visualRect(liste->model()->index(2, 0)).center());
                choisi = liste->TexteCellule(2, 1);
            }
            dialogue.findChild<QPushButton *>("cmdAnnuler(1)")->click();
        });
        controle.Start();
        QCOMPARE(pilote.fois(), 1);
        std::set<std::string> listes;
        for (const QString &c : codes)
            listes.insert(c.toStdString());
        // A set hides duplicates, so the sizes are compared first: rows A, A, B would give 2
        // against 3. The next check covers content only, not order.
        QCOMPARE(listes.size(), size_t(codes.size()));
        QVERIFY(listes == attendus);
        QVERIFY(!choisi.isEmpty());
        QCOMPARE(controle.CodeCCAMSelected().trimmed(), choisi);
        QVERIFY2(services.boites.empty(), qPrintable(services.boites.empty() ? "" : services.boites[0].texte));
    }
};

QTEST_MAIN(TestSyntheseMoteur)
#include "tst_synthese_moteur.moc"
