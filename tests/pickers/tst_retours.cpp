// The three pickers on real widgets: what the caller reads back after each way
// of closing, the preset at opening, the comment group.

#include "FixtureSelecteurs.h"
#include "MiseEnPage.h"
#include "Twips.h"
#include "PiloteDialogue.h"
#include "RemplissageArbre.h"
#include "frmSelectAction.h"
#include "frmSelectModeAcces.h"
#include "frmSelectTopographie.h"

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

#include <functional>

using namespace FixtureSelecteurs;

namespace {

// One picker seen through its own four properties.
struct Selecteur {
    // Points to the object returned by instance(); a Selecteur does not own it.
    frmSelectDictionnaire *dialogue;
    QString nomArbre;
    // Takes the code, then the label; lu returns them in the same order.
    std::function<void(const QString &, const QString &)> preset;
    std::function<QStringList()> lu;
};

// "action" and "mode" are matched by name, and any other text, such as the tables' "topo", gives
// the topography picker. The lambdas capture d by reference, but d itself refers to the object
// from instance(), so they remain usable after this function returns for as long as that object
// lives.
Selecteur selecteur(const QString &nom)
{
    if (nom == QLatin1String("action")) {
        auto &d = frmSelectAction::instance();
        return {&d, "treActions", [&d](const QString &c, const QString &l) { d.LetCodeAction(c), d.LetLibeAction(l); },
                [&d] { return QStringList{d.GetCodeAction(), d.GetLibeAction()}; }};
    }
    if (nom == QLatin1String("mode")) {
        auto &d = frmSelectModeAcces::instance();
        return {&d, "treModesAcces",
                [&d](const QString &c, const QString &l) { d.LetCodeModeAcces(c), d.LetLibeModeAcces(l); },
                [&d] { return QStringList{d.GetCodeModeAcces(), d.GetLibeModeAcces()}; }};
    }
    auto &d = frmSelectTopographie::instance();
    return {&d, "treTopographies",
            [&d](const QString &c, const QString &l) { d.LetCodeTopographie(c), d.LetLibeTopographie(l); },
            [&d] { return QStringList{d.GetCodeTopographie(), d.GetLibeTopographie()}; }};
}

QTreeWidget *arbreDe(const Selecteur &s) { return s.dialogue->findChild<QTreeWidget *>(s.nomArbre); }

// findChild matches both the type and the object name and returns null when nothing fits. The
// QWidget default lets a test check presence or visibility without knowing the exact class.
template <class W = QWidget> W *enfant(const Selecteur &s, const QString &nom)
{
    return s.dialogue->findChild<W *>(nom);
}

// Clicks as a user would, so the picker's own selection handling runs. A node under a collapsed
// parent has no rectangle to click, hence the expansion of each ancestor first: for G1.1 these are
// G1, N1.T1 and N1. The scroll then brings the row into view. The click is sent to the viewport
// because visualItemRect() uses its coordinates. n must not be null.
void cliquerNoeud(QTreeWidget *tree, QTreeWidgetItem *n)
{
    for (QTreeWidgetItem *p = n->parent(); p; p = p->parent())
        p->setExpanded(true);
    tree->scrollToItem(n);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(n).center());
}

// False when the picker has no such widget as well as when it is hidden. isVisible() also depends
// on the dialog being shown, so call this while the picker is open.
bool groupeVisible(const Selecteur &s)
{
    return enfant(s, "txtCommentaire") && enfant(s, "txtCommentaire")->isVisible();
}

} // namespace

class TestRetours : public QObject, Banc {
    Q_OBJECT

    Selecteur s{};

    // The preset goes in before show(), because opening the dialog is what turns it into a
    // selection. show() returns at once, leaving the test free to drive the widgets and to read
    // the properties after closing.
    void ouvrir(const QString &nom, const QString &code, const QString &libelle)
    {
        s = selecteur(nom);
        s.preset(code, libelle);
        s.dialogue->show();
        QVERIFY(s.dialogue->isVisible());
    }

private slots:
    void init() { preparer(); }
    // Runs after each row, including one that failed halfway with its dialog still open. The
    // dialogs come from instance() and can outlive the row, so one left visible would make the
    // next show() do nothing. s.dialogue is null when a test stopped before ouvrir().
    void cleanup()
    {
        if (s.dialogue)
            s.dialogue->hide();
        s = {};
    }

    // attendu is the code, then the label, read after the dialog has closed. An accepted OK gives
    // those of the node, and Annuler empties both. Escape and the window's close button leave the
    // preset alone, unless an OK was refused earlier in the same opening: that refusal has already
    // emptied both.
    void retours_data()
    {
        QTest::addColumn<QString>("selecteur");
        QTest::addColumn<QString>("preset");
        // Clicks on the node of that key ("" for none), then each gesture in turn.
        QTest::addColumn<QString>("noeud");
        QTest::addColumn<QStringList>("gestes");
        QTest::addColumn<QStringList>("attendu");
        const QStringList ok{"ok"}, annuler{"annuler"}, echap{"echap"}, fermer{"fermer"};
        // The code returned is the action shown in the label, not the node's key: G2 gives "B",
        // and G1.1 in the next row gives "A".
        QTest::newRow("action: OK sur un groupe") << "action" << "" << "G2" << ok << QStringList{"B", "Réparer (B)"};
        QTest::newRow("action: OK sur un terme de niveau 4")
            << "action" << "B" << "G1.1" << ok << QStringList{"A", "Dilatation (A)"};
        QTest::newRow("action: OK refusé puis Echap") << "action" << "A" << "N1" << QStringList{"ok", "echap"}
                                                      << QStringList{"", ""};
        QTest::newRow("action: OK refusé puis fermeture") << "action" << "A" << "N1.T1" << QStringList{"ok", "fermer"}
                                                          << QStringList{"", ""};
        QTest::newRow("action: Annuler") << "action" << "A" << "G2" << annuler << QStringList{"", ""};
        // The click on G2 changes neither property; only the closing gesture decides what the
        // caller reads.
        QTest::newRow("action: Echap rend le préréglage") << "action" << "A" << "G2" << echap
                                                           << QStringList{"A", "Agrandir (A)"};
        QTest::newRow("action: fermeture rend le préréglage") << "action" << "A" << "" << fermer
                                                               << QStringList{"A", "Agrandir (A)"};
        // No node matches "Z", so nothing is selected. Unlike a refusal, this OK shows no box and
        // leaves the preset for Escape to give back.
        QTest::newRow("action: OK sans nœud sélectionné") << "action" << "Z" << "" << QStringList{"ok", "echap"}
                                                          << QStringList{"Z", "Agrandir (A)"};
        // The key A2 is cut to "A" in the code, while the label keeps "(A2)".
        QTest::newRow("mode: OK rend la première lettre de la clé")
            << "mode" << "" << "A2" << ok << QStringList{"A", "par incision (A2)"};
        QTest::newRow("mode: OK sur une racine") << "mode" << "A" << "B" << ok << QStringList{"B", "Endoscopie (B)"};
        QTest::newRow("mode: Annuler") << "mode" << "A" << "B1" << annuler << QStringList{"", ""};
        QTest::newRow("mode: Echap") << "mode" << "A" << "B1" << echap << QStringList{"A", "Agrandir (A)"};
        QTest::newRow("topographie: OK rend la clé entière")
            << "topo" << "" << "AB" << ok << QStringList{"AB", "Ventricules (AB)"};
        QTest::newRow("topographie: OK sur un système") << "topo" << "AB" << "B" << ok << QStringList{"B", "Oeil (B)"};
        // Return is pressed in the tree, not on the button, and has the same effect as OK. On a
        // refused action node it also meets the same refusal.
        QTest::newRow("topographie: Entrée valide le nœud") << "topo" << "" << "BA" << QStringList{"entree"}
                                                           << QStringList{"BA", "Paupière (BA)"};
        QTest::newRow("action: Entrée sur un nœud refusé") << "action" << "A" << "N2" << QStringList{"entree", "echap"}
                                                          << QStringList{"", ""};
        QTest::newRow("topographie: Annuler") << "topo" << "AB" << "" << annuler << QStringList{"", ""};
        QTest::newRow("topographie: fermeture") << "topo" << "AB" << "BA" << fermer
                                                << QStringList{"AB", "Agrandir (A)"};
    }
    void retours()
    {
        QFETCH(QString, selecteur);
        QFETCH(QString, preset);
        QFETCH(QString, noeud);
        QFETCH(QStringList, gestes);
        QFETCH(QStringList, attendu);
        // The label is the same for all pickers. Rows that keep the preset must give it back even
        // where it does not fit the code, as "AB" with "Agrandir (A)".
        ouvrir(selecteur, preset, QStringLiteral("Agrandir (A)"));
        QTreeWidget *tree = arbreDe(s);
        // The fetched text hides the fixture's function of the same name, hence the qualified
        // call.
        if (!noeud.isEmpty())
            cliquerNoeud(tree, FixtureSelecteurs::noeud(tree, noeud));
        for (const QString &geste : gestes) {
            // Checked before each gesture, so in a row such as "ok" then "echap" it also proves
            // that the first one left the dialog open.
            QVERIFY(s.dialogue->isVisible());
            if (geste == QLatin1String("ok"))
                enfant<QPushButton>(s, "cmdOK(0)")->click();
            else if (geste == QLatin1String("annuler"))
                enfant<QPushButton>(s, "cmdOK(1)")->click();
            else if (geste == QLatin1String("echap"))
                QTest::keyClick(tree, Qt::Key_Escape);
            else if (geste == QLatin1String("entree"))
                QTest::keyClick(tree, Qt::Key_Return);
            else
                s.dialogue->close();
        }
        QVERIFY(!s.dialogue->isVisible());
        QCOMPARE(s.lu(), attendu);
        // Only the action's refusal shows a box.
        const bool refuse = selecteur == QLatin1String("action") && gestes.size() == 2 && preset != QLatin1String("Z");
        QCOMPARE(services->boites.size(), size_t(refuse ? 1 : 0));
        if (refuse)
            QCOMPARE(services->boites[0], (ServicesDeTest::Boite{ServiceMessages::Icone::Exclamation, "Remarque",
                                                                "Impossible de sélectionner cette action..."}));
    }

    void okNePrendQueLeNoeudSelectionne()
    {
        // Qt makes an item current (on focus, for one) without selecting it.
        ouvrir("topo", "", "");
        QTreeWidget *tree = arbreDe(s);
        // NoUpdate moves the current item and leaves the selection as it was, which is the state
        // this test needs.
        tree->setCurrentItem(noeud(tree, "AA"), 0, QItemSelectionModel::NoUpdate);
        QVERIFY(tree->selectedItems().isEmpty());
        enfant<QPushButton>(s, "cmdOK(0)")->click();
        QVERIFY(s.dialogue->isVisible());
        QCOMPARE(s.lu(), (QStringList{"", ""}));
    }

    void premiereFlecheSurLaPremiereRacine_data()
    {
        QTest::addColumn<QString>("selecteur");
        QTest::newRow("action") << "action";
        QTest::newRow("mode") << "mode";
        QTest::newRow("topographie") << "topo";
    }
    void premiereFlecheSurLaPremiereRacine()
    {
        // Opened with nothing selected, the tree has the focus: Down chooses
        // the first root, not the second.
        QFETCH(QString, selecteur);
        ouvrir(selecteur, "", "");
        // Key focus needs an active window, and activation may take a few turns of the event loop,
        // so the next check on the focus retries instead of testing once.
        QApplication::setActiveWindow(s.dialogue);
        QTreeWidget *tree = arbreDe(s);
        QTRY_VERIFY(tree->hasFocus());
        QVERIFY(tree->selectedItems().isEmpty());
        QTest::keyClick(tree, Qt::Key_Down);
        // Comparing the whole list also rules out a second selected node.
        QCOMPARE(tree->selectedItems(), QList<QTreeWidgetItem *>{tree->topLevelItem(0)});
    }

    void erreurDeLActionAuMomentDuOK()
    {
        ouvrir("action", "A", "Agrandir (A)");
        // Set after opening, so the tree was filled with the normal answer and G2 has its action
        // in its label. The failure can then only come from the new request made by OK; set
        // earlier, it would already show a box during the filling.
        ScriptedEngine::setAnswer("ActionARendre_CCAM_K4", reponse(-4), "G2");
        cliquerNoeud(arbreDe(s), noeud(arbreDe(s), "G2"));
        enfant<QPushButton>(s, "cmdOK(0)")->click();
        QVERIFY(s.dialogue->isVisible());
        QCOMPARE(titres(), QStringList{"Anomalie (ActionARendre_CCAM)"});
        s.dialogue->close();
        // The failed OK has emptied both properties, so closing does not give back "A" and its
        // label as a plain close would.
        QCOMPARE(s.lu(), (QStringList{"", ""}));
    }

    // Only an empty preset shows a comment at opening, that of the first root. A preset that
    // selects a node leaves the group hidden even if the node has a comment: the mode root A shows
    // its text for "" but not for "A".
    void preset_data()
    {
        QTest::addColumn<QString>("selecteur");
        QTest::addColumn<QString>("preset");
        QTest::addColumn<QString>("selectionne");
        QTest::addColumn<QString>("commentaire"); // "" when the group is hidden
        QTest::newRow("action vide: commentaire de la première racine")
            << "action" << "" << "" << "Commentaire de la nature";
        QTest::newRow("action: par clé") << "action" << "N1.T1" << "N1.T1" << "";
        // "B" is no key in the action tree, so the node is found through the action it returns.
        QTest::newRow("action: par action à rendre") << "action" << "B" << "G2" << "";
        // G1 and G1.1 both return "A"; the search stops at G1, the first in tree order.
        QTest::newRow("action: le premier nœud de cette action") << "action" << "A" << "G1" << "";
        QTest::newRow("action: introuvable") << "action" << "Z" << "" << "";
        QTest::newRow("mode vide: commentaire de la première racine")
            << "mode" << "" << "" << "Accès exposant le site";
        QTest::newRow("mode: racine") << "mode" << "A" << "A" << "";
        QTest::newRow("mode: second niveau") << "mode" << "B1" << "B1" << "";
        QTest::newRow("mode: une lettre n'est pas cherchée dans les clés") << "mode" << "Z" << "" << "";
        QTest::newRow("topographie vide: rien") << "topo" << "" << "" << "";
        QTest::newRow("topographie: par clé") << "topo" << "AB" << "AB" << "";
        QTest::newRow("topographie: introuvable") << "topo" << "ZZ" << "" << "";
    }
    void preset()
    {
        QFETCH(QString, selecteur);
        QFETCH(QString, preset);
        QFETCH(QString, selectionne);
        QFETCH(QString, commentaire);
        ouvrir(selecteur, preset, QString());
        QTreeWidget *tree = arbreDe(s);
        const QList<QTreeWidgetItem *> selection = tree->selectedItems();
        if (selectionne.isEmpty()) {
            QVERIFY(selection.isEmpty());
        } else {
            QCOMPARE(selection.size(), 1);
            QCOMPARE(cle(selection[0]), selectionne);
            for (QTreeWidgetItem *p = selection[0]->parent(); p; p = p->parent())
                QVERIFY(p->isExpanded());
            // The whole row must lie in the viewport: expanding the parents is not enough, the
            // tree must also have scrolled to it.
            QVERIFY(tree->viewport()->rect().contains(tree->visualItemRect(selection[0])));
        }
        QCOMPARE(groupeVisible(s), !commentaire.isEmpty());
        if (!commentaire.isEmpty())
            QCOMPARE(enfant<QPlainTextEdit>(s, "txtCommentaire")->toPlainText(), commentaire);
        // The topography picker has no comment group at all.
        QCOMPARE(enfant(s, "lblCommentaire") == nullptr, selecteur == QLatin1String("topo"));
    }

    void groupeDuCommentaire()
    {
        ouvrir("action", "", "");
        QTreeWidget *tree = arbreDe(s);
        // Counts how many of the four widgets are visible. Expecting 4 or 0 checks that they
        // appear and disappear together.
        const auto visibles = [&] {
            int n = 0;
            for (const char *nom : {"imgCommentaire", "lblCommentaire", "cmdZoomCommentaire", "txtCommentaire"})
                n += enfant(s, nom)->isVisible();
            return n;
        };
        QCOMPARE(visibles(), 4);
        cliquerNoeud(tree, noeud(tree, "N2"));
        QCOMPARE(visibles(), 0);
        // Moving with the keyboard shows the comment of the node reached.
        tree->setFocus();
        // N2 is a root, so clicking it expanded nothing and N1 is still collapsed: the row above
        // N2 is N1 itself. The later click on G1 opens N1 and N1.T1, after which Up from N2 would
        // reach a descendant, so this step has to come first.
        QTest::keyClick(tree, Qt::Key_Up);
        QCOMPARE(cle(tree->selectedItems().value(0)), QStringLiteral("N1"));
        QCOMPARE(visibles(), 4);
        QCOMPARE(enfant<QPlainTextEdit>(s, "txtCommentaire")->toPlainText(), QStringLiteral("Commentaire de la nature"));

        // The zoom shows the comment without its surrounding blanks.
        cliquerNoeud(tree, noeud(tree, "G1"));
        QString zoome;
        // Must exist before the click, since it reads the zoom's text while that dialog is open.
        // fois() is checked right after click() returns, by which time the zoom has been handled.
        PiloteDialogue pilote("frmZoom", [&](QDialog &zoom) {
            zoome = zoom.findChild<QPlainTextEdit *>("txtZoom")->toPlainText();
        });
        enfant<QToolButton>(s, "cmdZoomCommentaire")->click();
        QCOMPARE(pilote.fois(), 1);
        QCOMPARE(zoome, QStringLiteral("Augmenter les dimensions"));
        QVERIFY(s.dialogue->isVisible());
    }

    void arbreVide_data()
    {
        QTest::addColumn<QString>("selecteur");
        QTest::addColumn<QString>("entree");
        QTest::newRow("action") << "action" << "DicoAction_CCAM_K4";
        QTest::newRow("mode") << "mode" << "DicoModeAcces_CCAM_K4";
        QTest::newRow("topographie") << "topo" << "DicoTopographie_CCAM_K4";
    }
    void arbreVide()
    {
        QFETCH(QString, selecteur);
        QFETCH(QString, entree);
        // Zero records is a valid answer, not a failure, so no box is expected. It must be set
        // before ouvrir(), which fills the tree.
        ScriptedEngine::setAnswer(entree, reponse(0), "");
        ouvrir(selecteur, "", "");
        QCOMPARE(arbreDe(s)->topLevelItemCount(), 0);
        QVERIFY(!groupeVisible(s));
        enfant<QPushButton>(s, "cmdOK(0)")->click();
        QVERIFY(s.dialogue->isVisible());
        QVERIFY(services->boites.empty());
    }

    void chaqueOuvertureRelitLeDictionnaire()
    {
        ouvrir("topo", "", "");
        // The same dialog object is shown twice with a different answer in between. A tree filled
        // once, at construction, would still hold the old roots.
        s.dialogue->close();
        ScriptedEngine::setAnswer("DicoTopographie_CCAM_K4", enregistrements({{"Q", "Nouveau", ""}}), "");
        s.dialogue->show();
        QCOMPARE(plan(arbreDe(s)), QStringList{"Q=Nouveau (Q)"});
    }

    // Heights are in twips. The tree ends at 600 + 4695 = 5295; the topography buttons start 90
    // below it, while the other two pickers leave 1380 for their comment group.
    void apparence_data()
    {
        QTest::addColumn<QString>("selecteur");
        QTest::addColumn<QString>("titre");
        QTest::addColumn<QString>("consigne");
        QTest::addColumn<int>("hauteur");
        QTest::addColumn<int>("hautBoutons");
        QTest::newRow("action") << "action" << "Arborescence des actions"
                                << "Sélectionner une action puis valider par 'OK'..." << 7170 << 6675;
        QTest::newRow("mode") << "mode" << "Arborescence des modes d'accès"
                              << "Sélectionner un mode d'accès puis valider par 'OK'..." << 7170 << 6675;
        QTest::newRow("topographie") << "topo" << "Arborescence des topographies"
                                     << "Sélectionner une topographie puis valider par 'OK'..." << 5895 << 5385;
    }
    void apparence()
    {
        QFETCH(QString, selecteur);
        QFETCH(QString, titre);
        QFETCH(QString, consigne);
        QFETCH(int, hauteur);
        QFETCH(int, hautBoutons);
        ouvrir(selecteur, "", "");
        // Expected sizes go through the same conversion as a rectangle, so rounding cannot differ
        // from one check to the next.
        const auto rectTwips = Twips::rect;
        QCOMPARE(s.dialogue->windowTitle(), titre);
        QCOMPARE(enfant<QLabel>(s, "Label1")->text(), consigne);
        QCOMPARE(s.dialogue->size(), rectTwips(0, 0, 8610, hauteur).size());
        QCOMPARE(arbreDe(s)->geometry(), rectTwips(30, 600, 8550, 4695));
        QCOMPARE(enfant<QPushButton>(s, "cmdOK(0)")->text(), QStringLiteral("&OK"));
        QCOMPARE(enfant<QPushButton>(s, "cmdOK(0)")->geometry(), rectTwips(2295, hautBoutons, 2235, 450));
        QCOMPARE(enfant<QPushButton>(s, "cmdOK(1)")->text(), QStringLiteral("&Annuler"));
        QCOMPARE(enfant<QPushButton>(s, "cmdOK(1)")->geometry(), rectTwips(30, hautBoutons, 2235, 450));
        // Every widget lies inside the client area.
        for (QWidget *w : s.dialogue->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            QVERIFY2(s.dialogue->rect().contains(w->geometry()), qPrintable(w->objectName()));
    }
};

QTEST_MAIN(TestRetours)
#include "tst_retours.moc"
