// The tree from the keyboard: the current node the keys move is the act the
// panel shows and "&Sélectionner" or Enter validates; the mouse's ways of
// moving the current node that must not choose an act.

#include "FixtureSelection.h"
#include "PiloteDialogue.h"
#include "ctlCCAM_K4.h"

#include <QPlainTextEdit>
#include <QPushButton>

using namespace Fixture;
using ScriptedEngine::calls;
using ScriptedEngine::setAnswer;

class TestClavier : public QObject, Banc {
    Q_OBJECT

    static void touche(Qt::Key cle, Qt::KeyboardModifiers modificateurs = Qt::NoModifier)
    {
        frmSelectCCAM &dialogue = frmSelectCCAM::instance();
        QWidget *cible = dialogue.focusWidget() ? dialogue.focusWidget() : &dialogue;
        QTest::keyClick(cible, cle, modificateurs);
    }
    static QString cleCourante()
    {
        QTreeWidgetItem *n = arbre()->currentItem();
        return n ? n->data(0, Qt::UserRole).toString() : QString();
    }
    static QString libelleLong() { return controle<QPlainTextEdit>("txtLibelleLong")->toPlainText(); }
    static void ouvrirA12()
    {
        noeud("A10")->setExpanded(true);
        noeud("A12")->setExpanded(true);
    }

private slots:
    void init()
    {
        preparer();
        module();
        for (const char *acte : {"AAAA001", "AAAA002", "BBBB001", "CCCC001"})
            setAnswer("LibelleLong_CCAM_K4", reponse(1, {QStringLiteral("Long %1").arg(acte)}), code13(acte));
    }
    void cleanup() { ranger(); }

    void startAuClavierSeul()
    {
        // From the dialog's first focus, Tab to the tree, arrows to an act,
        // Enter: the control holds that act.
        setAnswer("Connection_CCAM_K4", reponse(1));
        setAnswer("LibelleSpecialite_CCAM_K4", reponse(1, {"", "0"}));
        setAnswer("Libelle_CCAM_K4", reponse(1, {"Acte deux"}), code13("AAAA002"));
        ctlCCAM_K4 ctl;
        ctl.setCheminSESAMIni("/chemin/SESAM.ini");
        QStringList parcours;
        PiloteDialogue pilote("frmSelectCCAM", [&](QDialog &dialogue) {
            QWidget *tree = arbre();
            for (int i = 0; i < 40 && dialogue.focusWidget() != tree; ++i)
                touche(Qt::Key_Tab);
            QCOMPARE(dialogue.focusWidget(), tree);
            // Right opens a chapter, then enters it; Down goes to the next sibling.
            for (Qt::Key k : {Qt::Key_Down, Qt::Key_Right, Qt::Key_Right, Qt::Key_Down, Qt::Key_Right, Qt::Key_Right,
                              Qt::Key_Down}) {
                touche(k);
                parcours << cleCourante();
            }
            QCOMPARE(libelleLong(), QStringLiteral("Long AAAA002"));
            touche(Qt::Key_Return);
        });
        ctl.Start();
        QCOMPARE(pilote.fois(), 1);
        QCOMPARE(parcours.last(), "B" + code13("AAAA002"));
        QVERIFY(parcours.contains("A12"));
        QCOMPARE(ctl.CodeCCAMSelected(), code13("AAAA002"));
        QCOMPARE(ctl.LibelleCourtCodeCCAM(), QStringLiteral("Acte deux"));
        QCOMPARE(ctl.LibelleLongCodeCCAM(), QStringLiteral("Long AAAA002"));
        QVERIFY(services->boites.empty());
    }

    void lePanneauSuitLeClavier_data()
    {
        // Each key from the first act of A12 (the tree's order: A10, A11,
        // A12, AAAA001, AAAA002, A20, A21, A30).
        QTest::addColumn<int>("cle");
        QTest::addColumn<QString>("courant");
        QTest::addColumn<QString>("choisi"); // "" = a chapter: no act
        QTest::addColumn<QString>("texte");  // the long label shown
        QTest::newRow("bas") << int(Qt::Key_Down) << "B" + code13("AAAA002") << code13("AAAA002") << "Long AAAA002";
        QTest::newRow("haut") << int(Qt::Key_Up) << "A12" << "" << "";
        QTest::newRow("gauche : le chapitre") << int(Qt::Key_Left) << "A12" << "" << "";
        QTest::newRow("fin") << int(Qt::Key_End) << "A30" << "" << "";
        QTest::newRow("début") << int(Qt::Key_Home) << "A10" << "" << "";
        QTest::newRow("page suivante") << int(Qt::Key_PageDown) << "A30" << "" << "";
        QTest::newRow("frappe du début d'un texte") << int(Qt::Key_2) << "A20" << "" << "";
    }
    void lePanneauSuitLeClavier()
    {
        QFETCH(int, cle);
        frmSelectCCAM &dialogue = ouvrir();
        ouvrirA12();
        cliquer(noeud("B" + code13("AAAA001")));
        QCOMPARE(libelleLong(), QStringLiteral("Long AAAA001"));
        arbre()->setFocus();
        touche(Qt::Key(cle));
        QTEST(cleCourante(), "courant");
        QVERIFY(arbre()->currentItem()->isSelected());
        QTEST(dialogue.CodeCCAMSelected(), "choisi");
        QTEST(libelleLong(), "texte");
        // The panel shows what was reached: a chapter's note, or the act.
        QCOMPARE(controle("txtLibelleLong")->isVisible(), !dialogue.CodeCCAMSelected().isEmpty());
        if (dialogue.CodeCCAMSelected().isEmpty())
            QCOMPARE(appelsDe("NoteNoeud_CCAM_K4").last(),
                     QStringLiteral("NoteNoeud_CCAM_K4(%1)").arg(cleCourante().mid(1)));
        // "&Sélectionner" validates what the panel shows, or refuses.
        controle<QPushButton>("cmdAnnuler(1)")->click();
        QCOMPARE(dialogue.isVisible(), dialogue.CodeCCAMSelected().isEmpty());
    }

    void controleFlecheDeplaceEtChoisit()
    {
        // Ctrl+Down moves the focus only in a plain view; here what the
        // current node shows must also be highlighted.
        frmSelectCCAM &dialogue = ouvrir();
        ouvrirA12();
        cliquer(noeud("B" + code13("AAAA001")));
        arbre()->setFocus();
        touche(Qt::Key_Down, Qt::ControlModifier);
        QCOMPARE(cleCourante(), "B" + code13("AAAA002"));
        QCOMPARE(arbre()->selectedItems(), QList<QTreeWidgetItem *>{noeud("B" + code13("AAAA002"))});
        QCOMPARE(dialogue.CodeCCAMSelected(), code13("AAAA002"));
    }

    void entree_data()
    {
        QTest::addColumn<QString>("cible");
        QTest::addColumn<int>("cle");
        QTest::addColumn<bool>("valide");
        QTest::newRow("acte, Entrée") << "B" + code13("AAAA002") << int(Qt::Key_Return) << true;
        QTest::newRow("acte, pavé numérique") << "B" + code13("AAAA002") << int(Qt::Key_Enter) << true;
        QTest::newRow("chapitre fermé") << "A20" << int(Qt::Key_Return) << false;
        QTest::newRow("chapitre ouvert") << "A12" << int(Qt::Key_Enter) << false;
    }
    void entree()
    {
        QFETCH(QString, cible);
        QFETCH(int, cle);
        frmSelectCCAM &dialogue = ouvrir();
        ouvrirA12();
        cliquer(noeud(cible));
        const bool ouvert = noeud(cible)->isExpanded();
        arbre()->setFocus();
        touche(Qt::Key(cle), cle == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        QFETCH(bool, valide);
        QCOMPARE(dialogue.isVisible(), !valide);
        if (valide) {
            QCOMPARE(dialogue.CodeCCAMSelected(), cible.mid(1));
        } else {
            QCOMPARE(noeud(cible)->isExpanded(), !ouvert);
            QCOMPARE(dialogue.CodeCCAMSelected(), QString());
        }
        QVERIFY(services->boites.empty());
    }

    void entreeValideLActeEnEvidence()
    {
        // A right-button press highlights an act without choosing it: Enter
        // validates the act the user sees, not the one chosen before.
        frmSelectCCAM &dialogue = ouvrir();
        ouvrirA12();
        cliquer(noeud("B" + code13("AAAA001")));
        cliquer(noeud("B" + code13("AAAA002")), Qt::RightButton);
        QCOMPARE(dialogue.CodeCCAMSelected(), code13("AAAA001"));
        arbre()->setFocus();
        touche(Qt::Key_Return);
        QVERIFY(!dialogue.isVisible());
        QCOMPARE(dialogue.CodeCCAMSelected(), code13("AAAA002"));
    }

    void uneSeuleValidation_data()
    {
        // In SRT mode each validation asks the engine once whether the act is
        // SRT, and refuses a non-SRT act with one box: the gesture must
        // validate once.
        QTest::addColumn<QString>("geste");
        QTest::addColumn<bool>("srt");
        QTest::newRow("double clic, acte SRT") << "double clic" << true;
        QTest::newRow("double clic, acte refusé") << "double clic" << false;
        QTest::newRow("Entrée, acte SRT") << "Entrée" << true;
        QTest::newRow("Entrée, acte refusé") << "Entrée" << false;
    }
    void uneSeuleValidation()
    {
        QFETCH(QString, geste);
        QFETCH(bool, srt);
        module(1);
        frmSelectCCAM &dialogue = ouvrir();
        ouvrirA12();
        setAnswer("IsSRT_CCAM_K4", reponse(srt ? 1 : 0), code13("AAAA002"));
        QTreeWidgetItem *acte = noeud("B" + code13("AAAA002"));
        cliquer(acte);
        const qsizetype avant = appelsDe("IsSRT_CCAM_K4").size();
        QTreeWidget *tree = arbre();
        if (geste == "Entrée") {
            tree->setFocus();
            touche(Qt::Key_Return);
        } else {
            QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(acte).center());
        }
        QCOMPARE(appelsDe("IsSRT_CCAM_K4").size(), avant + 1);
        QCOMPARE(titres(), srt ? QStringList() : QStringList{"Remarque"});
        QCOMPARE(dialogue.isVisible(), !srt);
        QCOMPARE(dialogue.CodeCCAMSelected(), srt ? code13("AAAA002") : QString());
    }

    void sansClicNiChoix()
    {
        // The expansion and a right-button press move the current node; the
        // act and the panel stay.
        frmSelectCCAM &dialogue = ouvrir();
        ouvrirA12();
        cliquer(noeud("B" + code13("AAAA001")));
        const qsizetype avant = calls().size();
        QTreeWidget *tree = arbre();
        tree->setFocus();

        noeud("A20")->setExpanded(true); // as the expand button or the loading does
        QCOMPARE(cleCourante(), QStringLiteral("A20"));
        cliquer(noeud("A21"), Qt::RightButton);
        QCOMPARE(cleCourante(), QStringLiteral("A21"));
        // Right on a closed chapter opens it: the current node does not move.
        touche(Qt::Key_Right);
        QCOMPARE(cleCourante(), QStringLiteral("A21"));
        // '*' opens a whole subtree; the expand handling moves the current node.
        noeud("A10")->setExpanded(false);
        cliquer(noeud("A10"), Qt::RightButton);
        touche(Qt::Key_Asterisk);
        QVERIFY(noeud("A111")->isExpanded());
        QVERIFY(cleCourante() != QStringLiteral("A10"));

        QCOMPARE(dialogue.CodeCCAMSelected(), code13("AAAA001"));
        QCOMPARE(libelleLong(), QStringLiteral("Long AAAA001"));
        QVERIFY(appelsDe("NoteNoeud_CCAM_K4").isEmpty());
        QVERIFY(calls().mid(avant).filter("LibelleLong").isEmpty());
    }
};

QTEST_MAIN(TestClavier)
#include "tst_clavier.moc"
