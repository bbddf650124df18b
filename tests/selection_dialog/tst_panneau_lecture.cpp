// Reading the detail panel's text boxes: the focus goes on to
// "&Sélectionner", yet the mouse selects text and the context menu copies it;
// a scroll bar only for a text longer than the box.

#include "FixtureSelection.h"

#include <QAction>
#include <QClipboard>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QWheelEvent>

using namespace Fixture;
using ScriptedEngine::setAnswer;

class TestPanneauLecture : public QObject, Banc {
    Q_OBJECT

    static QPlainTextEdit *boite(const QString &nom) { return controle<QPlainTextEdit>(nom); }

    // Opens the dialog on an act whose long label and note are given.
    static void afficher(const QString &libelle, const QString &note)
    {
        const QString code = code13("AAAA001");
        setAnswer("LibelleLong_CCAM_K4", reponse(1, {libelle}), code);
        setAnswer("Note_CCAM_K4", reponse(1, {note}), code);
        frmSelectCCAM::instance().AfficheLibelleLong_Note(code, 1);
    }

private slots:
    void init()
    {
        preparer();
        module();
        ouvrir();
    }
    void cleanup() { ranger(); }

    void selectionALaSourisEtCopie_data()
    {
        QTest::addColumn<QString>("nom");
        QTest::newRow("libellé long") << "txtLibelleLong";
        QTest::newRow("note") << "txtNote";
    }
    void selectionALaSourisEtCopie()
    {
        QFETCH(QString, nom);
        afficher("Exérèse de lésion superficielle de la peau", "Facturation : une fois par séance");
        QPlainTextEdit *b = boite(nom);
        QWidget *zone = b->viewport();
        const QString texte = b->toPlainText();
        const QTextCursor debut(b->document());
        QTextCursor fin(b->document());
        fin.movePosition(QTextCursor::EndOfLine);
        const QPoint de = b->cursorRect(debut).center() + QPoint(1, 0);
        const QPoint a = b->cursorRect(fin).center();

        // Focus moves only in the active window, as under the user's hand
        // (the offscreen platform does not activate a window shown again).
        frmSelectCCAM &dialogue = frmSelectCCAM::instance();
        QApplication::setActiveWindow(&dialogue);
        QCOMPARE(QApplication::activeWindow(), &dialogue);
        QTest::mousePress(zone, Qt::LeftButton, {}, de);
        QTest::mouseMove(zone, (de + a) / 2);
        QTest::mouseMove(zone, a);
        QTest::mouseRelease(zone, Qt::LeftButton, {}, a);
        // The focus went on, as for any click in the box.
        QCOMPARE(dialogue.focusWidget(), controle("cmdAnnuler(1)"));
        const QString choisi = b->textCursor().selectedText();
        QVERIFY2(choisi.size() > 10 && texte.contains(choisi), qPrintable(choisi));

        // The context menu offers the copy of the selection.
        std::unique_ptr<QMenu> menu(b->createStandardContextMenu(a));
        QAction *copier = menu->findChild<QAction *>(QStringLiteral("edit-copy"));
        QVERIFY(copier);
        QVERIFY(copier->isEnabled());
        QApplication::clipboard()->clear();
        copier->trigger();
        QCOMPARE(QApplication::clipboard()->text(), choisi);
        // Read only still.
        QAction *couper = menu->findChild<QAction *>(QStringLiteral("edit-cut"));
        QVERIFY(!couper || !couper->isEnabled());
        QCOMPARE(b->toPlainText(), texte);
    }

    void barreSeulementSiNecessaire_data()
    {
        QTest::addColumn<QString>("nom");
        QTest::addColumn<QString>("texte");
        QTest::addColumn<bool>("barre");
        QTest::newRow("libellé d'une ligne") << "txtLibelleLong" << "Une ligne" << false;
        QTest::newRow("libellé de deux lignes") << "txtLibelleLong" << "Ligne 1\nLigne 2" << false;
        QTest::newRow("libellé de trois lignes") << "txtLibelleLong" << "Ligne 1\nLigne 2\nLigne 3" << true;
        QTest::newRow("note de deux lignes") << "txtNote" << "Ligne 1\nLigne 2" << false;
        QTest::newRow("note de six lignes") << "txtNote" << "1\n2\n3\n4\n5\n6" << true;
    }
    void barreSeulementSiNecessaire()
    {
        QFETCH(QString, nom);
        QFETCH(QString, texte);
        afficher(nom == "txtLibelleLong" ? texte : "Libellé", nom == "txtNote" ? texte : "Note");
        QPlainTextEdit *b = boite(nom);
        QVERIFY(b->isVisible());
        QFETCH(bool, barre);
        QCOMPARE(b->verticalScrollBar()->isVisible(), barre);
        if (barre)
            return;
        // Without a bar the whole text shows, and the wheel does not move it.
        QWheelEvent roue(QPointF(20, 10), b->viewport()->mapToGlobal(QPointF(20, 10)), QPoint(), QPoint(0, -120),
                         Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(b->viewport(), &roue);
        QCOMPARE(b->verticalScrollBar()->value(), 0);
        const int bas = b->viewport()->height();
        for (int i = 0; i < b->document()->blockCount(); ++i)
            QVERIFY(b->cursorRect(QTextCursor(b->document()->findBlockByNumber(i))).bottom() < bas);
    }
};

QTEST_MAIN(TestPanneauLecture)
#include "tst_panneau_lecture.moc"
