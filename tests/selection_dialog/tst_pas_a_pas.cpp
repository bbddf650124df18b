// "Pas à pas": the text sent, the pages asked as the end of the list comes
// into view, the paging after a sort, the errors, the keyboard path.

#include "FixtureSelection.h"
#include "ListeResultatsCCAM.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>

#include <set>

using namespace Fixture;

namespace {

// The phases expected in a call while cboPhase stays as the opening leaves it. The list holds the
// same bar that separates the arguments, so the number of bars in a call varies with the phases.
const QString Phases = QStringLiteral("0|1|2|3");
const QString Activites = QStringLiteral("1|2|3|4|5");

// Padded to two digits, so up to 99 acts the order of the labels is also that of the numbers:
// "Acte 09" comes before "Acte 10".
QString libelle(int i) { return QStringLiteral("Acte %1").arg(i, 2, 10, QLatin1Char('0')); }
QString code(int i) { return QStringLiteral("AAAA%1").arg(i, 3, 10, QLatin1Char('0')); }

// The arguments of a step-by-step call, as the scripted engine records them.
QString arguments(const QString &cle, const QString &position, const QString &phases = Phases)
{
    // arguments("A", "Acte 09") gives "A|0|0|1|2|3|1|2|3|4|5|Acte 09|9". The four values go in
    // through a single arg() call, so a percent sign in one of them is not taken for a place
    // marker.
    return QStringLiteral("%1|0|%2|%3|%4|9").arg(cle, phases, Activites, position);
}

// An engine holding `total` acts "Acte 01"... for `cle`, answering pages of
// 9 after the label given as position; the page after the last is empty.
void actes(const QString &cle, int total)
{
    // With a total of 30, the pages start after "", "Acte 09", "Acte 18" and "Acte 27", the last
    // holding three acts. An empty page is scripted here just when the total is a multiple of 9;
    // otherwise the request after the last label finds no answer set here, and the tests expect it
    // to add no row.
    for (int debut = 0; debut <= total; debut += 9) {
        std::vector<QStringList> page;
        for (int i = debut + 1; i <= std::min(total, debut + 9); ++i)
            page.push_back({code13(code(i)), libelle(i), ""});
        ScriptedEngine::setAnswer("RechercheCodeParPas_CCAM_K4", enregistrements(page),
                                  arguments(cle, debut == 0 ? QString() : libelle(debut)));
    }
}

ListeResultatsCCAM *liste() { return controle<ListeResultatsCCAM>("fpListeCCAMPasaPAS"); }
QLineEdit *deb() { return controle<QLineEdit>("Deb"); }
// Emitting the signal by hand works on a stopped timer too, which lets a test check that a late
// tick asks nothing.
QTimer *timer() { return controle<QTimer>("Timer_CCAM"); }

// One tick of the paging timer, without waiting for it.
void tic() { QVERIFY(QMetaObject::invokeMethod(timer(), "timeout")); }

QStringList positionsDemandees()
{
    // The position is the last field but one, counted from the end because a phase list such as
    // "0" has fewer bars than the full one. The first page gives an empty string.
    QStringList p;
    for (const QString &appel : appelsDe("RechercheCodeParPas_CCAM_K4"))
        p << appel.section('|', -2, -2);
    return p;
}

QStringList codesAffiches()
{
    // Column 1 holds the code and column 0 the label. Rows are read as displayed, so the result
    // also shows the effect of a sort.
    QStringList c;
    for (int i = 0; i < liste()->ListCount(); ++i)
        c << liste()->TexteCellule(i, 1);
    return c;
}

// The maximum grows with each page added, so one call does not stay at the bottom: waits that need
// the end of the list call this again at each try.
void enBas() { liste()->verticalScrollBar()->setValue(liste()->verticalScrollBar()->maximum()); }

} // namespace

// Drives the step-by-step search of the selection dialog through its real controls, against a
// scripted engine that records each call. Typing asks for the first page; the timer then asks for
// the next one when the last row is in view, giving the last label received as the position, until
// a page comes back empty or fails. The tests compare the recorded positions with the rows shown,
// so they catch a page asked twice, skipped or asked too early.
class TestPasAPas : public QObject, Banc {
    Q_OBJECT

private slots:
    // Qt Test runs this before each data row as well, so no list or call carries over. The window
    // is made active for the focus checks, and the option is clicked once the dialog is open.
    void init()
    {
        preparer();
        module();
        frmSelectCCAM &dialogue = ouvrir();
        QApplication::setActiveWindow(&dialogue);
        controle<QRadioButton>("optSearch(2)")->click();
    }
    void cleanup() { ranger(); }

    void texteEnvoye_data()
    {
        QTest::addColumn<QString>("saisie");
        QTest::addColumn<QString>("envoye");
        QTest::newRow("é devient E") << "é" << "E";
        QTest::newRow("œ devient Œ") << "œ" << "Œ";
        QTest::newRow("mot accentué") << "échograph" << "ECHOGRAPH";
        QTest::newRow("espaces gardés") << "acte de" << "ACTE DE";
    }
    // No act is scripted, so no row arrives and no following page adds to the count: "échograph"
    // must give nine calls, all with an empty position. The box keeps the text as typed; the
    // conversion applies to what is sent.
    void texteEnvoye()
    {
        QFETCH(QString, saisie);
        QFETCH(QString, envoye);
        taper(deb(), saisie);
        QCOMPARE(deb()->text(), saisie);
        const QStringList appels = appelsDe("RechercheCodeParPas_CCAM_K4");
        QVERIFY(!appels.isEmpty());
        QCOMPARE(appels.last(), "RechercheCodeParPas_CCAM_K4(" + arguments(envoye, QString()) + ")");
        // Every keystroke is a new search from the first page.
        QCOMPARE(appels.size(), saisie.size());
        QCOMPARE(positionsDemandees(), QStringList(saisie.size(), QString()));
    }

    void premierePageEtSondage()
    {
        actes("A", 5);
        ScriptedEngine::setAnswer("LibelleLong_CCAM_K4", reponse(1, {"Long"}));
        QVERIFY(!timer()->isActive());
        taper(deb(), "a");
        QCOMPARE(codesAffiches(), (QStringList{code(1), code(2), code(3), code(4), code(5)}));
        QCOMPARE(liste()->TexteCellule(0, 0), libelle(1));
        QCOMPARE(liste()->AlignementCellule(4, 1), Qt::AlignCenter);
        QVERIFY(timer()->isActive());
        QCOMPARE(timer()->interval(), 200);
        // All five rows are in view: the next (empty) page is asked once and
        // the polling stops.
        QTRY_VERIFY(!timer()->isActive());
        QCOMPARE(positionsDemandees(), (QStringList{"", libelle(5)}));
        QCOMPARE(liste()->ListCount(), 5);
    }

    void rienNeCorrespond()
    {
        taper(deb(), "zz");
        QCOMPARE(liste()->ListCount(), 0);
        QVERIFY(!timer()->isActive());
    }

    void viderLeTexte_data()
    {
        QTest::addColumn<bool>("parLeBouton");
        QTest::newRow("à la main") << false;
        QTest::newRow("cmdEraseDeb") << true;
    }
    void viderLeTexte()
    {
        QFETCH(bool, parLeBouton);
        actes("A", 30);
        ScriptedEngine::setAnswer("LibelleLong_CCAM_K4", reponse(1, {"Long"}));
        taper(deb(), "a");
        QTest::mouseClick(liste()->viewport(), Qt::LeftButton, {},
                          liste()->visualRect(liste()->model()->index(0, 0)).center());
        QVERIFY(controle("txtLibelleLong")->isVisible());
        // Counted after the click on the row, which may itself call the engine for the long label.
        // From here on, emptying the text must add no call.
        const qsizetype appels = ScriptedEngine::calls().size();
        if (parLeBouton)
            controle<QToolButton>("cmdEraseDeb")->click();
        else
            QTest::keyClick(deb(), Qt::Key_Backspace);
        QCOMPARE(deb()->text(), QString());
        QCOMPARE(liste()->ListCount(), 0);
        QVERIFY(!controle("txtLibelleLong")->isVisible());
        QCOMPARE(ScriptedEngine::calls().size(), appels);
        // The timer goes on, but asks nothing of an empty list.
        tic();
        tic();
        QCOMPARE(ScriptedEngine::calls().size(), appels);
        if (parLeBouton)
            QTRY_VERIFY(deb()->hasFocus());
    }

    void pagesSuivantes()
    {
        actes("A", 40);
        taper(deb(), "a");
        // The design height shows more than 18 whole rows: pages 2 and 3 come
        // without scrolling, then the list waits.
        QVERIFY2(liste()->LignesVisibles() >= 18 && liste()->LignesVisibles() < 27,
                 qPrintable(QString::number(liste()->LignesVisibles())));
        QTRY_COMPARE(liste()->ListCount(), 27);
        tic();
        tic();
        QCOMPARE(positionsDemandees(), (QStringList{"", libelle(9), libelle(18)}));
        QCOMPARE(liste()->ListCount(), 27);
        // The last row in view: exactly one call, from the 27th label.
        enBas();
        tic();
        QCOMPARE(positionsDemandees(), (QStringList{"", libelle(9), libelle(18), libelle(27)}));
        QCOMPARE(liste()->ListCount(), 36);
        // The comma expression scrolls down again at each try, since each new page pushes the last
        // row out of view. Positions 36 and 40 follow, and the empty page after 40 stops the
        // timer.
        QTRY_VERIFY((enBas(), !timer()->isActive()));
        QCOMPARE(codesAffiches().size(), 40);
        QCOMPARE(positionsDemandees().last(), libelle(40));
    }

    void triDecroissantParCode()
    {
        // Sorted by code descending, the row last shown is the first act: the
        // pages must still follow the engine's order, each act once.
        actes("A", 30);
        taper(deb(), "a");
        auto *entete = liste()->header();
        // Ten pixels inside the section, clear of the edge that Qt uses to resize columns.
        const QPoint surCode(entete->sectionViewportPosition(1) + 10, entete->height() / 2);
        QTest::mouseClick(entete->viewport(), Qt::LeftButton, {}, surCode);
        QTest::mouseClick(entete->viewport(), Qt::LeftButton, {}, surCode);
        // 2 stands for descending, reached by the second click on the same header.
        QCOMPARE(liste()->ColSorted(1), 2);
        QTRY_VERIFY((enBas(), !timer()->isActive()));
        QStringList attendus;
        for (int i = 30; i >= 1; --i)
            attendus << code(i);
        QCOMPARE(codesAffiches(), attendus);
        // After the first page the bottom row is "Acte 01", yet the next position must be "Acte
        // 09", the last label received. A position read from the bottom row would break this
        // sequence.
        QCOMPARE(positionsDemandees(), (QStringList{"", libelle(9), libelle(18), libelle(27), libelle(30)}));
        // A new text starts over, from the first page, in the same order.
        taper(deb(), "b");
        QCOMPARE(positionsDemandees().last(), QString());
    }

    void erreurs_data()
    {
        QTest::addColumn<bool>("pageSuivante");
        QTest::addColumn<int>("lignes");
        QTest::newRow("première page") << false << 0;
        QTest::newRow("page suivante") << true << 9;
    }
    void erreurs()
    {
        QFETCH(bool, pageSuivante);
        QFETCH(int, lignes);
        actes("A", 30);
        ScriptedEngine::setLastError("base verrouillée");
        // Set after actes() so that it replaces the good page for the same arguments. A failure on
        // the second page must leave the nine rows already shown.
        ScriptedEngine::setAnswer("RechercheCodeParPas_CCAM_K4", reponse(-7),
                                  arguments("A", pageSuivante ? libelle(9) : QString()));
        // A real box runs its own event loop: the polling must already be
        // stopped when it opens, or each tick would ask and fail again.
        struct BoiteNotantLeSondage : ServiceMessages {
            std::vector<ServicesDeTest::Boite> boites;
            std::vector<bool> sondageActif;
            void afficher(Icone icone, const QString &titre, const QString &texte) override
            {
                boites.push_back({icone, titre, texte});
                sondageActif.push_back(timer()->isActive());
            }
        };
        auto service = std::make_unique<BoiteNotantLeSondage>();
        // Ownership goes to Services on the next line; this plain pointer serves to read the notes
        // while the service stays installed.
        BoiteNotantLeSondage *boites = service.get();
        Services::installer(std::move(service));
        taper(deb(), "a");
        QTRY_VERIFY(!timer()->isActive());
        QCOMPARE(liste()->ListCount(), lignes);
        QCOMPARE(boites->boites.size(), size_t(1));
        QCOMPARE(boites->boites[0].titre, QStringLiteral("Anomalie (RechercheCodeParPas_CCAM)"));
        QCOMPARE(boites->boites[0].texte, QStringLiteral("Anomalie n°-7\r\nbase verrouillée"));
        QCOMPARE(boites->sondageActif, std::vector<bool>{false});
        // The failed request counts once: a further tick that tried it again would make this
        // number grow.
        QCOMPARE(positionsDemandees().size(), pageSuivante ? 2 : 1);
    }

    void changementDePhase()
    {
        actes("A", 5);
        ScriptedEngine::setAnswer("RechercheCodeParPas_CCAM_K4", enregistrements({{code13(code(1)), libelle(1), ""}}),
                                  arguments("A", QString(), "0"));
        taper(deb(), "a");
        QTRY_VERIFY(!timer()->isActive());
        controle<QComboBox>("cboPhase")->setCurrentIndex(1);
        // Index 2 is the third call: the first page and the empty one after "Acte 05" came before
        // the change. The new phase starts again from an empty position.
        QCOMPARE(appelsDe("RechercheCodeParPas_CCAM_K4").at(2),
                 "RechercheCodeParPas_CCAM_K4(" + arguments("A", QString(), "0") + ")");
        QVERIFY(timer()->isActive());
    }

    void clavierJusquALaValidation()
    {
        actes("A", 30);
        // Tied to the third code, so the text in the box proves that the arrow keys reached that
        // act.
        ScriptedEngine::setAnswer("LibelleLong_CCAM_K4", reponse(1, {"Libellé long trois"}), code13(code(3)));
        frmSelectCCAM &dialogue = frmSelectCCAM::instance();
        deb()->setFocus();
        taper(deb(), "a");
        // The first Down moves from the text to the list and selects row 0; the two that follow
        // lead to row 2, the third act.
        QTest::keyClick(deb(), Qt::Key_Down);
        QVERIFY(liste()->hasFocus());
        QCOMPARE(liste()->ListIndex(), 0);
        QCOMPARE(dialogue.CodeCCAMSelected(), code13(code(1)));
        QTest::keyClick(liste(), Qt::Key_Down);
        QTest::keyClick(liste(), Qt::Key_Down);
        QCOMPARE(dialogue.CodeCCAMSelected(), code13(code(3)));
        QCOMPARE(controle<QPlainTextEdit>("txtLibelleLong")->toPlainText(), QStringLiteral("Libellé long trois"));
        QTest::keyClick(liste(), Qt::Key_Return);
        QVERIFY(!dialogue.isVisible());
        QCOMPARE(dialogue.result(), int(QDialog::Accepted));
        QCOMPARE(dialogue.CodeCCAMSelected(), code13(code(3)));
        // Closed, the dialog has no engine connection: its timer asks nothing.
        const qsizetype appels = ScriptedEngine::calls().size();
        tic();
        QCOMPARE(ScriptedEngine::calls().size(), appels);
        QVERIFY(!timer()->isActive());
    }

    void nouvelleOuvertureRemetLaListe()
    {
        actes("A", 5);
        taper(deb(), "a");
        auto *entete = liste()->header();
        QTest::mouseClick(entete->viewport(), Qt::LeftButton, {}, QPoint(10, entete->height() / 2));
        QVERIFY(controle("picSortedPasaPas")->isVisible());
        // The dialog is a single instance, so its list, sort and timer outlive hide(). The checks
        // below prove that opening it again and choosing the option leaves none of them behind.
        frmSelectCCAM::instance().hide();
        ouvrir();
        controle<QRadioButton>("optSearch(2)")->click();
        QCOMPARE(liste()->ListCount(), 0);
        QCOMPARE(liste()->ColSorted(0), 0);
        QCOMPARE(liste()->TitreColonne(0), ListeResultatsCCAM::TitreLibelle());
        QVERIFY(!controle("picSortedPasaPas")->isVisible());
        QVERIFY(!timer()->isActive());
    }
};

QTEST_MAIN(TestPasAPas)
#include "tst_pas_a_pas.moc"
