// The classification tree: lazy loading, node click, mouse press and double
// click.

#include "FixtureSelection.h"

#include <QPlainTextEdit>
#include <QPushButton>

using namespace Fixture;
using ScriptedEngine::calls;

// Expands, clicks and double-clicks rows of the classification tree, then checks three things: the
// calls the scripted engine recorded, the rows that appeared and the act the dialog holds as
// chosen. Each test starts on a dialog that is already open, with an emptied call log, so calls()
// lists only what the test itself caused. Rows are found by key: "A" plus a chapter number, or "B"
// plus an act's code. The current row and the chosen act are separate states, and several tests
// move one and check that the other stays put.
class TestArbre : public QObject, Banc {
    Q_OBJECT
    Pointeur *pointeur = nullptr;

    // The two questions expected for each act leaf added, activity before phase. The order counts,
    // because the tests compare the log as an ordered list.
    static QStringList couleurs(const QString &acte)
    {
        return {"Activite_CCAM_K4(" + acte + ")", "Phase_CCAM_K4(" + acte + ")"};
    }

private slots:
    void init()
    {
        preparer();
        pointeur = installerPointeur();
        module();
        ouvrir();
        // Opening already asks for chapters, so the log is emptied after ouvrir(). The
        // classification is then scripted again for the expansions to come.
        ScriptedEngine::reset();
        classification();
    }
    void cleanup()
    {
        retirerPointeur();
        ranger();
    }

    void expansionUnNiveauEnAvance()
    {
        noeud("A10")->setExpanded(true);
        // Opening A10 loads what lies below its children, not the children themselves. Chapter 11
        // answers with sub-chapter 111, so its acts are not asked for; chapter 12 has no
        // sub-chapter, so NoeudCode follows for it. The colour questions come after all the
        // loading.
        QStringList attendus{"ArbreNoeudCode_CCAM_K4(11)", "ArbreNoeudCode_CCAM_K4(12)", "NoeudCode_CCAM_K4(12)"};
        attendus << couleurs(code13("AAAA001")) << couleurs(code13("AAAA002"));
        QCOMPARE(calls(), attendus);
        QCOMPARE(cles(noeud("A11")), QStringList({"A111"}));
        QCOMPARE(noeud("A111")->text(0), QStringLiteral("1 - Paragraphe A11"));
        QCOMPARE(cles(noeud("A12")), QStringList({"B" + code13("AAAA001"), "B" + code13("AAAA002")}));
        QTreeWidgetItem *acte = noeud("B" + code13("AAAA002"));
        QCOMPARE(acte->text(0), code13("AAAA002") + " Acte deux");
        QCOMPARE(acte->foreground(0).color(), QColor(0, 0, 255));
        // UserRole + 1 turns to 1 on a node whose expansion has been handled. A11 already has its
        // child but was never opened itself, so it still holds 0.
        QCOMPARE(noeud("A10")->data(0, Qt::UserRole + 1).toInt(), 1);
        QCOMPARE(noeud("A11")->data(0, Qt::UserRole + 1).toInt(), 0);
        QCOMPARE(arbre()->currentItem(), noeud("A10"));
        QCOMPARE(pointeur->occupations, 1);
        QCOMPARE(pointeur->retours, 1);
        // An expansion is not a node click.
        QVERIFY(appelsDe("NoteNoeud_CCAM_K4").isEmpty());
    }

    void reexpansionSansAppel()
    {
        QTreeWidgetItem *a10 = noeud("A10");
        a10->setExpanded(true);
        const qsizetype apresPremiere = calls().size();
        a10->setExpanded(false);
        a10->setExpanded(true);
        // A chapter of acts, opened: its leaves are there already.
        noeud("A12")->setExpanded(true);
        // Neither reopening A10 nor opening A12 asks the engine anything: A12's two acts came with
        // the first opening of A10.
        QCOMPARE(calls().size(), apresPremiere);
        QCOMPARE(noeud("A12")->childCount(), 2);
        // Three expansions took place: A10 twice and A12 once. The pointer is set and restored
        // even when nothing has to be loaded, and the collapse does not count.
        QCOMPARE(pointeur->occupations, 3);
        QCOMPARE(pointeur->retours, 3);
        // The paragraph below A11 is loaded when A11 opens.
        noeud("A11")->setExpanded(true);
        QCOMPARE(calls().mid(apresPremiere),
                 QStringList({"ArbreNoeudCode_CCAM_K4(111)", "NoeudCode_CCAM_K4(111)"}) + couleurs(code13("BBBB001")));
    }

    void echecDUnChapitre()
    {
        // The failed chapter stays empty and is not asked again.
        ScriptedEngine::setAnswer("NoeudCode_CCAM_K4", reponse(-2), "12");
        ScriptedEngine::setLastError("Lecture impossible");
        QTreeWidgetItem *a10 = noeud("A10");
        a10->setExpanded(true);
        // The error on chapter 12 costs only its own acts; A11, loaded in the same expansion,
        // keeps its paragraph.
        QCOMPARE(noeud("A12")->childCount(), 0);
        QCOMPARE(cles(noeud("A11")), QStringList({"A111"}));
        QCOMPARE(titres(), QStringList{"Anomalie (NoeudCode_CCAM)"});
        QCOMPARE(services->boites[0].icone, ServiceMessages::Icone::Critique);
        a10->setExpanded(false);
        a10->setExpanded(true);
        // Still one call after two openings of A10: a failed load counts as done.
        QCOMPARE(appelsDe("NoeudCode_CCAM_K4").size(), 1);
    }

    void noeudsEnDouble()
    {
        // Chapter 12 now claims 11 as its child, a key that already stands under A10. Keys are
        // unique over the whole tree, so the second A11 is dropped.
        ScriptedEngine::setAnswer("ArbreNoeudCode_CCAM_K4", enregistrements({{"11", "Encore A1", ""}}), "12");
        ScriptedEngine::setAnswer("NoeudCode_CCAM_K4",
                                  enregistrements({{code13("BBBB001"), "Acte A11", ""}, {code13("BBBB001"), "Bis", ""}}),
                                  "111");
        noeud("A10")->setExpanded(true);
        noeud("A11")->setExpanded(true);
        // The default script holds two acts for chapter 12, so a count of 0 also shows that no
        // acts were added in place of the dropped chapter.
        QCOMPARE(noeud("A12")->childCount(), 0);
        QCOMPARE(cles(noeud("A111")), QStringList({"B" + code13("BBBB001")}));
    }

    void clicSurActePuisSurChapitre()
    {
        frmSelectCCAM &dialogue = frmSelectCCAM::instance();
        noeud("A10")->setExpanded(true);
        noeud("A12")->setExpanded(true);
        cliquer(noeud("B" + code13("AAAA002")));
        QCOMPARE(dialogue.CodeCCAMSelected(), code13("AAAA002"));
        QVERIFY(calls().contains("LibelleLong_CCAM_K4(" + code13("AAAA002") + ")"));

        // A click on a chapter clears the chosen act and asks for the chapter's note.
        cliquer(noeud("A12"));
        QCOMPARE(dialogue.CodeCCAMSelected(), QString());
        QCOMPARE(appelsDe("NoteNoeud_CCAM_K4"), QStringList({"NoteNoeud_CCAM_K4(12)"}));
        // With no act left, this button must warn and keep the dialog open.
        controle<QPushButton>("cmdAnnuler(1)")->click();
        QCOMPARE(services->boites.size(), size_t(1));
        QCOMPARE(services->boites[0].texte, QStringLiteral("Aucun acte n'a été sélectionné..."));
        QVERIFY(dialogue.isVisible());
    }

    void expansionGardeLActe()
    {
        frmSelectCCAM &dialogue = frmSelectCCAM::instance();
        noeud("A10")->setExpanded(true);
        noeud("A12")->setExpanded(true);
        cliquer(noeud("B" + code13("AAAA001")));
        noeud("A20")->setExpanded(true);
        QCOMPARE(dialogue.CodeCCAMSelected(), code13("AAAA001"));
        // The current row moves to A20 while the choice stays on AAAA001, so currentItem() cannot
        // stand in for the chosen act.
        QCOMPARE(arbre()->currentItem(), noeud("A20"));
    }

    void clicSurLeBoutonDExpansion()
    {
        // Opening a chapter with its expand button is not a click on the node.
        frmSelectCCAM &dialogue = frmSelectCCAM::instance();
        noeud("A10")->setExpanded(true);
        noeud("A12")->setExpanded(true);
        cliquer(noeud("B" + code13("AAAA001")));
        QTreeWidget *tree = arbre();
        const QRect zone = tree->visualItemRect(noeud("A20"));
        // The item's rectangle starts after its indentation, so half an indentation to the left of
        // it falls on the expand button, not on the text.
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {},
                          QPoint(zone.left() - tree->indentation() / 2, zone.center().y()));
        QVERIFY(noeud("A20")->isExpanded());
        QCOMPARE(dialogue.CodeCCAMSelected(), code13("AAAA001"));
        QVERIFY(appelsDe("NoteNoeud_CCAM_K4").isEmpty());
    }

    void boutonDroitSelectionneSansChoisir()
    {
        frmSelectCCAM &dialogue = frmSelectCCAM::instance();
        noeud("A10")->setExpanded(true);
        noeud("A12")->setExpanded(true);
        cliquer(noeud("B" + code13("AAAA001")));
        const qsizetype avant = calls().size();
        const QString libelle = controle<QPlainTextEdit>("txtLibelleLong")->toPlainText();

        cliquer(noeud("B" + code13("AAAA002")), Qt::RightButton);
        // A right click moves the current row only: no engine call, the same choice and the same
        // long label.
        QCOMPARE(arbre()->currentItem(), noeud("B" + code13("AAAA002")));
        QCOMPARE(dialogue.CodeCCAMSelected(), code13("AAAA001"));
        QCOMPARE(calls().size(), avant);
        QCOMPARE(controle<QPlainTextEdit>("txtLibelleLong")->toPlainText(), libelle);
        cliquer(noeud("A12"), Qt::RightButton);
        QCOMPARE(dialogue.CodeCCAMSelected(), code13("AAAA001"));
    }

    void doubleClic_data()
    {
        QTest::addColumn<QString>("cible"); // "" = empty space
        QTest::addColumn<QString>("choisi");
        QTest::addColumn<bool>("valide");
        QTest::addColumn<QString>("resultat");
        QTest::newRow("sur un acte") << "B" + code13("AAAA002") << "" << true << code13("AAAA002");
        QTest::newRow("espace vide, acte choisi") << "" << "B" + code13("AAAA001") << true << code13("AAAA001");
        QTest::newRow("espace vide, rien de choisi") << "" << "" << false << "";
        // The chosen act does not survive: the click that precedes the double click clears it, so
        // nothing is validated and the result is empty.
        QTest::newRow("sur un chapitre") << "A20" << "B" + code13("AAAA001") << false << "";
    }
    void doubleClic()
    {
        QFETCH(QString, cible);
        QFETCH(QString, choisi);
        frmSelectCCAM &dialogue = frmSelectCCAM::instance();
        noeud("A10")->setExpanded(true);
        noeud("A12")->setExpanded(true);
        if (!choisi.isEmpty())
            cliquer(noeud(choisi));
        QTreeWidget *tree = arbre();
        // A point near the bottom of the viewport, below the last row; the itemAt() check further
        // down fails if the tree ever grows that far.
        QPoint point(30, tree->viewport()->height() - 4);
        if (!cible.isEmpty()) {
            point = tree->visualItemRect(noeud(cible)).center();
            // A double click starts with a click, as on a real mouse.
            QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, point);
        }
        QVERIFY(cible.isEmpty() ? tree->itemAt(point) == nullptr : tree->itemAt(point) == noeud(cible));
        QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, point);
        QFETCH(bool, valide);
        // A validated choice closes the dialog; otherwise it must stay visible.
        QCOMPARE(dialogue.isVisible(), !valide);
        QTEST(dialogue.CodeCCAMSelected(), "resultat");
        if (cible == "A20")
            QVERIFY(noeud("A20")->isExpanded());
        // A double click with no act chosen is ignored silently, unlike the button, which shows a
        // message.
        QVERIFY(services->boites.empty());
    }
};

QTEST_MAIN(TestArbre)
#include "tst_arbre.moc"
