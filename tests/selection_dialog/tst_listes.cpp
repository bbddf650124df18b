// The three result lists inside the dialog: a click makes the act current and
// shows it, a header click forgets it, a double click validates once.

#include "FixtureSelection.h"
#include "ListeResultatsCCAM.h"

#include <QHeaderView>
#include <QPushButton>
#include <QRadioButton>

using namespace Fixture;

namespace {

ListeResultatsCCAM *liste(const QString &nom) { return controle<ListeResultatsCCAM>(nom); }

// An item view takes its mouse events on the viewport, so the clicks go there and not to the list
// itself. With double_ set, an ordinary click comes first and the double click follows, as with a
// real mouse, so the row is already current when the double click lands.
void cliquerLigne(ListeResultatsCCAM *l, int ligne, bool double_ = false)
{
    // visualRect() answers in viewport coordinates, which is what mouseClick() expects for that
    // widget. The row has to be laid out and in view for the point to hit it.
    const QPoint centre = l->visualRect(l->model()->index(ligne, 0)).center();
    QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, centre);
    if (double_)
        QTest::mouseDClick(l->viewport(), Qt::LeftButton, {}, centre);
}

const QString Srt = QStringLiteral("La sélection des actes est limitée aux SRT ; Impossible de valider l'acte "
                                   "sélectionné...");

} // namespace

class TestListes : public QObject, Banc {
    Q_OBJECT

    void ouvrirSur(int mode, const QString &nom, int useSrt = 0)
    {
        // useSrt goes to the module before the dialog opens, and the mode's option is clicked
        // before the rows go in, so the list is on screen when a test aims at it. Row 0 then holds
        // AAAA001, row 1 AAAA002 and row 2 a code of 13 characters.
        module(useSrt);
        frmSelectCCAM &dialogue = ouvrir();
        QApplication::setActiveWindow(&dialogue);
        controle<QRadioButton>(QStringLiteral("optSearch(%1)").arg(mode))->click();
        // Filled directly: the fillers have tests of their own.
        liste(nom)->AjouterLignes({"Acte un\tAAAA001", "Acte deux\tAAAA002", "Code plein\tABCDEFGHIJKLM"});
    }

private slots:
    void init() { preparer(); }
    void cleanup() { ranger(); }

    // QtTest does not run a slot whose name ends in _data as a test. This one is a table shared by
    // the two tests whose own _data slots call it; the mode is the index of the optSearch option
    // that shows the list.
    void lesTroisListes_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("nom");
        QTest::newRow("Pas à pas") << 2 << "fpListeCCAMPasaPAS";
        QTest::newRow("Lexico") << 1 << "fpListeLexicoCCAM";
        QTest::newRow("Synthèse du code") << 3 << "fpListeSyntheseCCAM";
    }

    void clicEtEnTete_data() { lesTroisListes_data(); }
    void clicEtEnTete()
    {
        QFETCH(int, mode);
        QFETCH(QString, nom);
        // The row shows the short code, while the engine is asked with its code13 form, so the
        // answer is filed under that form.
        ScriptedEngine::setAnswer("LibelleLong_CCAM_K4", reponse(1, {"Acte deux, en long"}), code13("AAAA002"));
        ouvrirSur(mode, nom);
        frmSelectCCAM &dialogue = frmSelectCCAM::instance();
        ListeResultatsCCAM *l = liste(nom);
        cliquerLigne(l, 1);
        QCOMPARE(dialogue.CodeCCAMSelected(), code13("AAAA002"));
        QVERIFY(appelsDe("LibelleLong_CCAM_K4").contains("LibelleLong_CCAM_K4(" + code13("AAAA002") + ")"));
        QVERIFY(controle("txtLibelleLong")->isVisible());
        // A code of 13 characters is taken as it is.
        cliquerLigne(l, 2);
        QCOMPARE(dialogue.CodeCCAMSelected(), QStringLiteral("ABCDEFGHIJKLM"));

        // A header click forgets the act and the selection, not the panel.
        QHeaderView *entete = l->header();
        // Ten pixels into section 1, at half height, is inside that header cell: the click sorts
        // on column 1, which ColSorted(1) confirms below.
        QTest::mouseClick(entete->viewport(), Qt::LeftButton, {},
                          QPoint(entete->sectionViewportPosition(1) + 10, entete->height() / 2));
        QCOMPARE(dialogue.CodeCCAMSelected(), QString());
        QCOMPARE(l->ListIndex(), -1);
        QVERIFY(controle("txtLibelleLong")->isVisible());
        QCOMPARE(l->ColSorted(1), 1);
        // With no act left, cmdAnnuler(1) must not close the dialog: it shows one remark and stays
        // open.
        controle<QPushButton>("cmdAnnuler(1)")->click();
        QVERIFY(dialogue.isVisible());
        QCOMPARE(titres(), QStringList{"Remarque"});
        QCOMPARE(services->boites[0].texte, QStringLiteral("Aucun acte n'a été sélectionné..."));
    }

    void doubleClic_data() { lesTroisListes_data(); }
    void doubleClic()
    {
        QFETCH(int, mode);
        QFETCH(QString, nom);
        // Result 0 for AAAA001 is the refusal. The SRT limit is switched on by the 1 passed to
        // ouvrirSur().
        ScriptedEngine::setAnswer("IsSRT_CCAM_K4", reponse(0), code13("AAAA001"));
        ouvrirSur(mode, nom, 1);
        frmSelectCCAM &dialogue = frmSelectCCAM::instance();
        ListeResultatsCCAM *l = liste(nom);
        // Refused once: one box, not one for the double click and one for
        // its activation.
        cliquerLigne(l, 0, true);
        QVERIFY(dialogue.isVisible());
        QCOMPARE(services->boites.size(), size_t(1));
        QCOMPARE(services->boites[0].texte, Srt);
        // The engine was asked once too, so neither the single click before the double click nor
        // the activation started a second validation.
        QCOMPARE(appelsDe("IsSRT_CCAM_K4").size(), 1);
        // Accepted: the dialog closes with the act.
        cliquerLigne(l, 1, true);
        QVERIFY(!dialogue.isVisible());
        QCOMPARE(dialogue.result(), int(QDialog::Accepted));
        QCOMPARE(dialogue.CodeCCAMSelected(), code13("AAAA002"));
    }

    void doubleClicSansLigne()
    {
        ouvrirSur(1, "fpListeLexicoCCAM");
        ListeResultatsCCAM *l = liste("fpListeLexicoCCAM");
        // Three rows leave the bottom of the viewport empty. The check on indexAt() makes sure of
        // it; on a row, the double click would test something else.
        const QPoint dessous(20, l->viewport()->height() - 5);
        QVERIFY(!l->indexAt(dessous).isValid());
        QTest::mouseDClick(l->viewport(), Qt::LeftButton, {}, dessous);
        QVERIFY(frmSelectCCAM::instance().isVisible());
        QVERIFY(services->boites.empty());
    }

    void entreeParTabulation()
    {
        // Reached by Tab with no row chosen: the first Down chooses the first
        // row, which Enter then validates.
        ouvrirSur(3, "fpListeSyntheseCCAM");
        frmSelectCCAM &dialogue = frmSelectCCAM::instance();
        ListeResultatsCCAM *l = liste("fpListeSyntheseCCAM");
        // The focus starts on the button so that one Tab has to land on the list.
        controle<QPushButton>("BoutonRechercheSynthese")->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(dialogue.focusWidget(), Qt::Key_Tab);
        QCOMPARE(dialogue.focusWidget(), l);
        QTest::keyClick(l, Qt::Key_Down);
        QCOMPARE(l->ListIndex(), 0);
        QCOMPARE(dialogue.CodeCCAMSelected(), code13("AAAA001"));
        // Return goes through the same validation as a double click: the dialog closes as
        // accepted, with the act that Down made current.
        QTest::keyClick(l, Qt::Key_Return);
        QVERIFY(!dialogue.isVisible());
        QCOMPARE(dialogue.result(), int(QDialog::Accepted));
        QCOMPARE(dialogue.CodeCCAMSelected(), code13("AAAA001"));
        QVERIFY(services->boites.empty());
    }
};

QTEST_MAIN(TestListes)
#include "tst_listes.moc"
