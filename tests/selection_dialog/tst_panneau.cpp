// The detail panel: what it shows for an act and for a chapter, its price
// and grouping lookups, focus and zoom.

#include "FixtureSelection.h"
#include "RecherchesDetailActe.h"
#include "TexteBorne.h"
#include "Twips.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QTimer>
#include <QToolButton>

using namespace Fixture;
using ScriptedEngine::setAnswer;

namespace {

// The five groups of controls. In each list the value control comes last, because visibles() names
// a group by its last entry; a new name has to go before it.
const QStringList LibelleLong{"imgLibelleLong", "lblLibelleLong", "cmdZoomLibelleLong", "txtLibelleLong"};
const QStringList Type{"imgType", "lblType", "lblLibelleType"};
const QStringList Prix{"ImgPrixU", "LblPrix", "LblLibellePrix"};
const QStringList Regroupement{"ImgRegroupement", "LblRegroupement", "LblLibelleRegroupement"};
const QStringList Note{"imgNote", "lblNote", "cmdZoomNote", "txtNote"};

// The groups shown, by their value control.
QStringList visibles()
{
    // A group counts as shown when all of its controls are. If only some are, its name gets the
    // suffix "(en partie)", so a half-hidden group makes the comparison fail instead of passing
    // for shown or hidden. The result follows the order of the loop, and the expected lists must
    // too.
    QStringList v;
    for (const QStringList &groupe : {LibelleLong, Type, Prix, Regroupement, Note}) {
        int n = 0;
        for (const QString &nom : groupe)
            n += controle(nom)->isVisible() ? 1 : 0;
        if (n == groupe.size())
            v << groupe.last();
        else if (n != 0)
            v << groupe.last() + " (en partie)";
    }
    return v;
}

// Reads the two kinds of value control the panel has, text boxes and labels. The name passed must
// be one or the other.
QString texte(const char *nom)
{
    QWidget *w = controle(QLatin1String(nom));
    if (auto *boite = qobject_cast<QPlainTextEdit *>(w))
        return boite->toPlainText();
    return qobject_cast<QLabel *>(w)->text();
}

// Scripts all five lookups for one act. The answers are filed under the code, so another act in
// the same test does not receive them; prixGardeSaPlace() relies on that.
void acteComplet(const QString &code)
{
    setAnswer("LibelleLong_CCAM_K4", reponse(1, {"Libellé long de l'acte"}), code);
    setAnswer("Note_CCAM_K4", reponse(1, {"Note de l'acte"}), code);
    setAnswer("Type_CCAM_K4", reponse(1, {"1", "Acte technique"}), code);
    auto prix = enregistrements({{"28.8", ""}});
    setAnswer("GetPrixUnitaireActeSupplement_CCAM_K4", prix, code);
    // Of this record the panel shows the first field alone: acte() expects "ATM" without the
    // wording.
    setAnswer("GetCodeRegroupement_CCAM_K4", enregistrements({{"ATM", "Actes techniques médicaux", ""}}), code);
}

} // namespace

class TestPanneau : public QObject, Banc {
    Q_OBJECT

    static void placeDuGroupeNote(bool surLigneLibelleLong)
    {
        using Twips::px;
        // The note group has two places, given in twips. Below the other groups it starts at 6975
        // with a box 570 high; on the line of the long wording it starts at 6150 and the box grows
        // to 1400, using the room the other groups leave.
        QCOMPARE(controle("imgNote")->y(), px(surLigneLibelleLong ? 6150 : 6975));
        QCOMPARE(controle("lblNote")->y(), px(surLigneLibelleLong ? 6090 : 6915));
        QCOMPARE(controle("cmdZoomNote")->y(), px(surLigneLibelleLong ? 6030 : 6855));
        QCOMPARE(controle("txtNote")->y(), px(surLigneLibelleLong ? 6330 : 7140));
        QCOMPARE(controle("txtNote")->height(), px(surLigneLibelleLong ? 1400 : 570));
    }

private slots:
    // Opening the dialog may itself call the engine. The reset comes after ouvrir() so that the
    // tests start from an empty log, which acte() needs to compare the full list of calls.
    void init()
    {
        preparer();
        module();
        ouvrir();
        ScriptedEngine::reset();
    }
    void cleanup() { ranger(); }

    // The starting state on which the other tests build: no group shown, and the note group at its
    // lower place.
    void videALOuverture()
    {
        QCOMPARE(visibles(), QStringList());
        placeDuGroupeNote(false);
    }

    void acte()
    {
        const QString code = code13("AAAA001");
        acteComplet(code);
        // The second argument says what the code stands for: 1 for an act, 0 for a chapter.
        frmSelectCCAM::instance().AfficheLibelleLong_Note(code, 1);
        QCOMPARE(visibles(), QStringList({"txtLibelleLong", "lblLibelleType", "LblLibellePrix",
                                          "LblLibelleRegroupement", "txtNote"}));
        QCOMPARE(texte("txtLibelleLong"), QStringLiteral("Libellé long de l'acte"));
        QCOMPARE(texte("txtNote"), QStringLiteral("Note de l'acte"));
        QCOMPARE(texte("lblLibelleType"), QStringLiteral("Acte technique"));
        // The engine's "28.8" is shown with two decimals and a comma, and the date 20240315 as
        // 15/03/2024.
        QCOMPARE(texte("LblLibellePrix"), QStringLiteral("28,80 € Au 15/03/2024"));
        QCOMPARE(texte("LblLibelleRegroupement"), QStringLiteral("ATM"));
        placeDuGroupeNote(false);
        // The entire log is compared, so an extra lookup, a missing one or a different order
        // fails. The date goes to the engine as year, month and day without separators.
        QCOMPARE(ScriptedEngine::calls(),
                 QStringList({"LibelleLong_CCAM_K4(" + code + ")", "Note_CCAM_K4(" + code + ")",
                              "Type_CCAM_K4(" + code + ")",
                              "GetPrixUnitaireActeSupplement_CCAM_K4(" + code + "|1|0|20240315|1)",
                              "GetCodeRegroupement_CCAM_K4(" + code + "|1|20240315)"}));
        QVERIFY(services->boites.empty());
    }

    // Each row names the lookup that finds nothing and the groups that must remain; the other four
    // are not affected by it.
    void champsVides_data()
    {
        QTest::addColumn<QString>("vide");
        QTest::addColumn<QStringList>("attendus");
        QTest::newRow("sans note") << "Note_CCAM_K4"
                                   << QStringList{"txtLibelleLong", "lblLibelleType", "LblLibellePrix",
                                                  "LblLibelleRegroupement"};
        QTest::newRow("sans type") << "Type_CCAM_K4"
                                   << QStringList{"txtLibelleLong", "LblLibellePrix", "LblLibelleRegroupement",
                                                  "txtNote"};
        QTest::newRow("sans prix") << "GetPrixUnitaireActeSupplement_CCAM_K4"
                                   << QStringList{"txtLibelleLong", "lblLibelleType", "LblLibelleRegroupement",
                                                  "txtNote"};
        QTest::newRow("sans regroupement") << "GetCodeRegroupement_CCAM_K4"
                                           << QStringList{"txtLibelleLong", "lblLibelleType", "LblLibellePrix",
                                                          "txtNote"};
    }
    void champsVides()
    {
        QFETCH(QString, vide);
        const QString code = code13("AAAA001");
        acteComplet(code);
        // Set after acteComplet(), so that this empty answer replaces the full one filed under the
        // same code.
        setAnswer(vide, reponse(0), code);
        frmSelectCCAM::instance().AfficheLibelleLong_Note(code, 1);
        QTEST(visibles(), "attendus");
    }

    void noeudPuisActe()
    {
        frmSelectCCAM &dialogue = frmSelectCCAM::instance();
        const QString code = code13("AAAA001");
        acteComplet(code);
        // Chapters have a lookup of their own for the note, keyed here by the chapter's number.
        setAnswer("NoteNoeud_CCAM_K4", reponse(1, {"Note du chapitre"}), "12");
        dialogue.AfficheLibelleLong_Note(code, 1);

        dialogue.AfficheLibelleLong_Note("12", 0);
        QCOMPARE(visibles(), QStringList({"txtNote"}));
        QCOMPARE(texte("txtNote"), QStringLiteral("Note du chapitre"));
        // The wording of the previous act is emptied as well as hidden, so no stale text is left
        // for the zoom or a later display.
        QCOMPARE(texte("txtLibelleLong"), QString());
        // A chapter has only a note, so the group moves up to the line of the long wording.
        // Showing an act again must bring it back down, or it would overlap the other groups.
        placeDuGroupeNote(true);

        dialogue.AfficheLibelleLong_Note(code, 1);
        placeDuGroupeNote(false);
        QCOMPARE(visibles().size(), 5);

        // A chapter without a note shows nothing at all.
        dialogue.AfficheLibelleLong_Note("20", 0);
        QCOMPARE(visibles(), QStringList());
    }

    void prixGardeSaPlace()
    {
        // A price group shown for one act stays, empty, for an act without one.
        frmSelectCCAM &dialogue = frmSelectCCAM::instance();
        acteComplet(code13("AAAA001"));
        // The order matters: the group must have been shown for a first act. For an act that comes
        // first, champsVides() expects the price group to be hidden.
        dialogue.AfficheLibelleLong_Note(code13("AAAA001"), 1);
        dialogue.AfficheLibelleLong_Note(code13("AAAA002"), 1);
        QCOMPARE(visibles(), QStringList({"txtLibelleLong", "LblLibellePrix", "LblLibelleRegroupement"}));
        QCOMPARE(texte("LblLibellePrix"), QString());
        // Clearing hides every group, the price and grouping included.
        dialogue.AfficheLibelleLong_Note(QString(), 1);
        // An empty code is the way to clear the panel. It overrides the rule tested just above, by
        // which the price group stays in place.
        QCOMPARE(visibles(), QStringList());
        QCOMPARE(texte("txtLibelleLong"), QString());
        QCOMPARE(texte("txtNote"), QString());
    }

    // The same code does not mean the same thing for both lookups. For the price, -3 turns prices
    // off and the grouping is not shown either, while -10 and -5 hide the price alone. For the
    // grouping, -10 and -3 turn prices off for the acts that follow, but the price already found
    // stays; -7 hides the grouping alone.
    void prixIndisponibles_data()
    {
        QTest::addColumn<int>("resPrix");
        QTest::addColumn<int>("resRegroupement");
        QTest::addColumn<bool>("disponibles");
        QTest::addColumn<QStringList>("visibles");
        const QStringList rien{"txtLibelleLong"};
        QTest::newRow("prix -3") << -3 << 1 << false << rien;
        QTest::newRow("prix -10") << -10 << 1 << true << QStringList{"txtLibelleLong", "LblLibelleRegroupement"};
        QTest::newRow("prix -5") << -5 << 1 << true << QStringList{"txtLibelleLong", "LblLibelleRegroupement"};
        QTest::newRow("regroupement -10") << 1 << -10 << false << QStringList{"txtLibelleLong", "LblLibellePrix"};
        QTest::newRow("regroupement -3") << 1 << -3 << false << QStringList{"txtLibelleLong", "LblLibellePrix"};
        QTest::newRow("regroupement -7") << 1 << -7 << true << QStringList{"txtLibelleLong", "LblLibellePrix"};
    }
    void prixIndisponibles()
    {
        QFETCH(int, resPrix);
        QFETCH(int, resRegroupement);
        frmSelectCCAM &dialogue = frmSelectCCAM::instance();
        const QString code = code13("AAAA001");
        setAnswer("LibelleLong_CCAM_K4", reponse(1, {"Libellé"}));
        // A negative result comes with no record. The result is written after the answer is built,
        // so that the value from the table is the one returned.
        ScriptedEngine::Answer prix = enregistrements(resPrix < 0 ? std::vector<QStringList>{}
                                                                  : std::vector<QStringList>{{"12.5", ""}});
        prix.result = resPrix;
        setAnswer("GetPrixUnitaireActeSupplement_CCAM_K4", prix);
        ScriptedEngine::Answer regroupement = enregistrements(
            resRegroupement < 0 ? std::vector<QStringList>{} : std::vector<QStringList>{{"ADA", "", ""}});
        regroupement.result = resRegroupement;
        setAnswer("GetCodeRegroupement_CCAM_K4", regroupement);

        dialogue.AfficheLibelleLong_Note(code, 1);
        // gPrixDisponibles outlives the act shown: it is what the next lookups obey. This test
        // does not put it back, so each row counts on init() to start with prices on.
        QTEST(ModuleCCAM::gPrixDisponibles, "disponibles");
        QTEST(visibles(), "visibles");
        QVERIFY(services->boites.empty());

        // Once switched off, no later act asks for a price or a grouping.
        QFETCH(bool, disponibles);
        // Empties the log so that the names read below belong to the second act. The price is
        // scripted again so that, where prices are still on, the lookup succeeds.
        ScriptedEngine::reset();
        setAnswer("GetPrixUnitaireActeSupplement_CCAM_K4", enregistrements({{"12.5", ""}}));
        dialogue.AfficheLibelleLong_Note(code13("AAAA002"), 1);
        const QStringList noms = ScriptedEngine::callNames();
        QCOMPARE(noms.contains("GetPrixUnitaireActeSupplement_CCAM_K4"), disponibles);
        QCOMPARE(noms.contains("GetCodeRegroupement_CCAM_K4"), disponibles);
    }

    void echecsDesLectures()
    {
        frmSelectCCAM &dialogue = frmSelectCCAM::instance();
        const QString code = code13("AAAA001");
        acteComplet(code);
        // Three readings fail, with different negative results. Each must be reported in a box of
        // its own titled with the lookup's name, unlike the price and grouping failures, which
        // stay silent.
        setAnswer("Note_CCAM_K4", reponse(-2), code);
        setAnswer("Type_CCAM_K4", reponse(-1), code);
        setAnswer("NoteNoeud_CCAM_K4", reponse(-6));
        ScriptedEngine::setLastError("Erreur de lecture");
        dialogue.AfficheLibelleLong_Note(code, 1);
        dialogue.AfficheLibelleLong_Note("12", 0);
        QCOMPARE(titres(), QStringList({"Anomalie (Note_CCAM)", "Anomalie (Type_CCAM)", "Anomalie (NoteNoeud_CCAM)"}));
        QVERIFY(services->boites[0].texte.contains("Erreur de lecture"));
        // The chapter was displayed last and its note could not be read, so the panel ends up
        // empty.
        QCOMPARE(visibles(), QStringList());
    }

    // The engine's decimal mark may be a point or a comma, and blanks around the amount are
    // ignored. The mark shown follows the default locale, always with two decimals and without
    // grouping: "1234.5" gives "1234,50" in French and "1234.50" in American English.
    void formatDuPrix_data()
    {
        QTest::addColumn<QString>("langue");
        QTest::addColumn<QString>("prix");
        QTest::addColumn<QString>("attendu");
        QTest::newRow("point") << "fr_FR" << "28.8" << "28,80 € Au 15/03/2024";
        QTest::newRow("virgule") << "fr_FR" << "28,8" << "28,80 € Au 15/03/2024";
        QTest::newRow("sans groupement") << "fr_FR" << "1234.5" << "1234,50 € Au 15/03/2024";
        QTest::newRow("entier") << "fr_FR" << "25" << "25,00 € Au 15/03/2024";
        QTest::newRow("zéro") << "fr_FR" << "0.00" << "0,00 € Au 15/03/2024";
        QTest::newRow("blancs") << "fr_FR" << " 9.5 " << "9,50 € Au 15/03/2024";
        QTest::newRow("point régional") << "en_US" << "1234.5" << "1234.50 € Au 15/03/2024";
    }
    void formatDuPrix()
    {
        QFETCH(QString, langue);
        QFETCH(QString, prix);
        QLocale::setDefault(QLocale(langue));
        setAnswer("GetPrixUnitaireActeSupplement_CCAM_K4", enregistrements({{prix, ""}}));
        // The result is kept and the French locale restored before the comparison: a QTEST that
        // fails returns at once, and the locale would then leak into the tests that follow.
        const QString obtenu = LibellePrixActe(code13("AAAA001"), "20240315");
        QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
        QTEST(obtenu, "attendu");
    }

    // The parts are cut by position and a missing one is left empty, with both slashes kept:
    // "202403" has a year and a month, hence "/03/2024", and an empty date gives "//".
    void formatDate_data()
    {
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("attendu");
        QTest::newRow("complète") << "20240315" << "15/03/2024";
        QTest::newRow("vide") << "" << "//";
        QTest::newRow("année seule") << "2024" << "//2024";
        QTest::newRow("sans jour") << "202403" << "/03/2024";
    }
    void formatDate()
    {
        QFETCH(QString, date);
        QTEST(FormatDateJJMMAAAA(date), "attendu");
    }

    void focusVersSelectionner()
    {
        frmSelectCCAM &dialogue = frmSelectCCAM::instance();
        acteComplet(code13("AAAA001"));
        dialogue.AfficheLibelleLong_Note(code13("AAAA001"), 1);
        // Offscreen windows are not activated again when shown a second time.
        QApplication::setActiveWindow(&dialogue);
        QTRY_VERIFY(dialogue.isActiveWindow());
        // A click in one of the panel's text boxes must hand the focus to this button, so that
        // Enter can validate the act straight away.
        auto *selectionner = controle("cmdAnnuler(1)");
        for (const char *boite : {"txtLibelleLong", "txtNote"}) {
            // The focus is first moved to the other button. Without this the second turn of the
            // loop would begin with the expected widget already focused and prove nothing.
            controle("cmdAnnuler(0)")->setFocus();
            QTRY_COMPARE(QApplication::focusWidget(), controle("cmdAnnuler(0)"));
            QTest::mouseClick(qobject_cast<QPlainTextEdit *>(controle(boite))->viewport(), Qt::LeftButton);
            QTRY_COMPARE(QApplication::focusWidget(), selectionner);
        }
    }

    void lignesEntieres()
    {
        // At their design heights the boxes show whole lines, at least two,
        // and never the top of a line they have no room for.
        frmSelectCCAM &dialogue = frmSelectCCAM::instance();
        const QString code = code13("AAAA001");
        acteComplet(code);
        // Eight lines are more than any of the boxes can show, so there is a line at the edge to
        // examine. The second is empty, as real texts have blank lines.
        const QString lignes = "Ligne 1\n\nLigne 3\nLigne 4\nLigne 5\nLigne 6\nLigne 7\nLigne 8";
        setAnswer("LibelleLong_CCAM_K4", reponse(1, {lignes}), code);
        setAnswer("Note_CCAM_K4", reponse(1, {lignes}), code);
        setAnswer("NoteNoeud_CCAM_K4", reponse(1, {lignes}), "12");
        // The smallest number of whole lines for each box. The note appears twice: in its low form
        // for an act, and in its tall form for a chapter, where at least six lines must fit.
        const struct {
            const char *boite;
            bool noeud;
            int entieres;
        } cas[] = {{"txtLibelleLong", false, 2}, {"txtNote", false, 2}, {"txtNote", true, 6}};
        for (const auto &c : cas) {
            dialogue.AfficheLibelleLong_Note(c.noeud ? QStringLiteral("12") : code, c.noeud ? 0 : 1);
            auto *boite = controle<QPlainTextEdit>(QLatin1String(c.boite));
            QVERIFY(boite->isVisible());
            const int bas = boite->viewport()->height();
            int entieres = 0;
            for (int i = 0; i < boite->document()->blockCount(); ++i) {
                const QRect ligne = boite->cursorRect(QTextCursor(boite->document()->findBlockByNumber(i)));
                if (ligne.bottom() < bas)
                    ++entieres;
                else
                    QVERIFY2(ligne.top() >= bas, qPrintable(QStringLiteral("%1: ligne %2 coupée").arg(c.boite).arg(i)));
            }
            QVERIFY2(entieres >= c.entieres, qPrintable(QStringLiteral("%1: %2 lignes").arg(c.boite).arg(entieres)));
        }
    }

    void textesEnormesCoupes()
    {
        // A megabyte in every text the engine gives the panel: each box and
        // label shows the start, says it is cut, and stays within the bound.
        const int n = 1 << 20;
        // "début " has 6 characters, so the total is exactly n, or 1048576: the figure the notice
        // must quote.
        const QString enorme = QStringLiteral("début ") + QString(n - 6, QLatin1Char('x'));
        setAnswer("LibelleLong_CCAM_K4", reponse(1, {enorme}));
        setAnswer("Note_CCAM_K4", reponse(1, {enorme}));
        setAnswer("NoteNoeud_CCAM_K4", reponse(1, {enorme}));
        setAnswer("Type_CCAM_K4", reponse(1, {"1", enorme}));
        setAnswer("GetCodeRegroupement_CCAM_K4", enregistrements({{enorme, "", ""}}));
        // The notice gives the length of the full text, not of the part shown, written with the
        // default locale's digit grouping.
        const QString avis = QStringLiteral("[… texte coupé : %1 caractères, seul le début est affiché]")
                                 .arg(QLocale().toString(n));
        // The notice ends the text and is counted within the bound, so the part kept has to leave
        // room for it.
        const auto verifier = [&](const char *nom) {
            const QString vu = texte(nom);
            QVERIFY2(vu.size() <= TexteBorne::Maximum, nom);
            QVERIFY2(vu.startsWith(QStringLiteral("début xxx")), nom);
            QVERIFY2(vu.endsWith(avis), qPrintable(vu.right(80)));
        };
        frmSelectCCAM::instance().AfficheLibelleLong_Note(code13("AAAA001"), 1);
        for (const char *nom : {"txtLibelleLong", "txtNote", "lblLibelleType", "LblLibelleRegroupement"})
            verifier(nom);
        frmSelectCCAM::instance().AfficheLibelleLong_Note(QStringLiteral("12"), 0);
        // The chapter's note comes from another lookup, so the bound is checked on that path too.
        verifier("txtNote");

        // The real texts' sizes pass whole.
        const QString note(3200, QLatin1Char('n'));
        // The opposite case: 3200 characters must come through unchanged and without a notice, so
        // the bound may not be lowered below that.
        setAnswer("Note_CCAM_K4", reponse(1, {note}));
        frmSelectCCAM::instance().AfficheLibelleLong_Note(code13("AAAA001"), 1);
        QCOMPARE(texte("txtNote"), note);
    }

    void prixHorsDesLimitesNonAffiche()
    {
        // DBL_MAX written out: no amount to show, no message, prices stay on.
        acteComplet(code13("AAAA001"));
        // Written with 'f' and no decimals, the largest double is a number of 309 digits with no
        // exponent: it is readable as a number, but no amount to display.
        setAnswer("GetPrixUnitaireActeSupplement_CCAM_K4",
                  enregistrements({{QLocale::c().toString(std::numeric_limits<double>::max(), 'f', 0), ""}}),
                  code13("AAAA001"));
        frmSelectCCAM::instance().AfficheLibelleLong_Note(code13("AAAA001"), 1);
        QCOMPARE(texte("LblLibellePrix"), QString());
        // No price was shown before in this test, so the group is hidden and does not stay in
        // place empty.
        QVERIFY(!visibles().contains("LblLibellePrix"));
        QVERIFY(ModuleCCAM::gPrixDisponibles);
        QVERIFY(services->boites.empty());
    }

    // Blanks at both ends are removed for the zoom, while the line break inside the note is kept.
    void zoomSansBlancs_data()
    {
        QTest::addColumn<QString>("bouton");
        QTest::addColumn<QString>("lecture");
        QTest::addColumn<QString>("texte");
        QTest::addColumn<QString>("attendu");
        QTest::newRow("libellé long") << "cmdZoomLibelleLong" << "LibelleLong_CCAM_K4" << "  Long libellé  "
                                      << "Long libellé";
        QTest::newRow("note") << "cmdZoomNote" << "Note_CCAM_K4" << " Ligne 1\nLigne 2 " << "Ligne 1\nLigne 2";
    }
    void zoomSansBlancs()
    {
        QFETCH(QString, bouton);
        QFETCH(QString, lecture);
        QFETCH(QString, texte);
        setAnswer(lecture, reponse(1, {texte}));
        frmSelectCCAM::instance().AfficheLibelleLong_Note(code13("AAAA001"), 1);

        // The zoom runs its own exec(): read it and close it from a poll that
        // always closes what it finds, so a failed check cannot hang the test.
        QString vu;
        // Kept apart from the text read, so that a zoom that did not open can be told from one
        // that opened empty.
        bool ouvert = false;
        QTimer sonde;
        connect(&sonde, &QTimer::timeout, [&] {
            // The timer goes on firing inside the zoom's own event loop. Checking the object name
            // avoids closing some other modal window in its place.
            auto *zoom = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            if (!zoom || zoom->objectName() != "frmZoom")
                return;
            ouvert = true;
            if (auto *boite = zoom->findChild<QPlainTextEdit *>("txtZoom"))
                vu = boite->toPlainText();
            zoom->reject();
        });
        sonde.start(10);
        // click() returns only after the zoom is closed, so the probe has to be running
        // beforehand. The checks wait until it has been stopped.
        controle<QToolButton>(bouton)->click();
        sonde.stop();
        QVERIFY(ouvert);
        QTEST(vu, "attendu");
    }
};

QTEST_MAIN(TestPanneau)
#include "tst_panneau.moc"
