// What "&Sélectionner" hands back through Start is the act the panel shows;
// the list or the tree highlights it where it is listed, and nothing
// otherwise, across mode switches, new searches and sorts.

#include "FixtureSelection.h"
#include "ListeResultatsCCAM.h"
#include "PiloteDialogue.h"
#include "ctlCCAM_K4.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace Fixture;
using ScriptedEngine::setAnswer;

namespace {

// Builds the full key of a RechercheCodeParPas_CCAM_K4 call, so an answer applies just to a search
// with exactly these filters, this position and a count of 9. pasAPas("ACTE UN") gives "ACTE
// UN|0|0|1|2|3|1|2|3|4|5||9", the empty part being the position.
QString pasAPas(const QString &cle, const QString &position = QString())
{
    return QStringLiteral("%1|0|0|1|2|3|1|2|3|4|5|%2|9").arg(cle, position);
}

ListeResultatsCCAM *liste(const char *nom) { return controle<ListeResultatsCCAM>(QLatin1String(nom)); }

// visualRect() is in viewport coordinates, hence the click on the viewport. Nothing scrolls here,
// so the row has to be in view already.
void cliquerLigne(ListeResultatsCCAM *l, int ligne)
{
    QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualRect(l->model()->index(ligne, 0)).center());
}

// In these tests 0 is the tree, 1 the Lexico search and 2 the step-by-step list.
void option(int mode) { controle<QRadioButton>(QStringLiteral("optSearch(%1)").arg(mode))->click(); }

// The code the panel shows ("" when it shows no act): its long label is "Long <code>".
QString panneau()
{
    if (!controle("txtLibelleLong")->isVisible())
        return QString();
    // Drops the five characters of "Long ", the prefix init() scripts: "Long AAAA001" gives
    // "AAAA001".
    return controle<QPlainTextEdit>("txtLibelleLong")->toPlainText().mid(5);
}

// What the shown mode highlights: an act code, "" for nothing.
QString selection()
{
    if (controle("FrameArborescence")->isVisible()) {
        const QList<QTreeWidgetItem *> choisis = arbre()->selectedItems();
        // Tree keys carry one leading letter, as in "A12", and act codes are padded to 13
        // characters; mid(1) and trimmed() remove both.
        return choisis.isEmpty() ? QString() : choisis.first()->data(0, Qt::UserRole).toString().mid(1).trimmed();
    }
    for (const char *nom : {"fpListeCCAMPasaPAS", "fpListeLexicoCCAM", "fpListeSyntheseCCAM"}) {
        ListeResultatsCCAM *l = liste(nom);
        // The first visible list decides. A negative ListIndex() means no row is highlighted;
        // column 1 holds the code.
        if (l->isVisible())
            return l->ListIndex() < 0 ? QString() : l->TexteCellule(l->ListIndex(), 1);
    }
    // Neither the tree nor a list is visible. "?" differs from "", so this cannot pass for an
    // empty selection.
    return QStringLiteral("?");
}

// Sets the first term only; the answers in init() are keyed by that term alone.
void lexico(const QString &terme)
{
    auto *boite = controle<QComboBox>("DebLexico1");
    boite->setEditText(terme);
    controle<QPushButton>("BoutonRechercheLexico")->click();
}

} // namespace

// Qt Test runs init() and cleanup() around each data row as well as each test function, so every
// scenario starts from a newly scripted engine.
class TestActeCourant : public QObject, Banc {
    Q_OBJECT

private slots:
    void init()
    {
        preparer();
        module();
        // Keyed by the padded code: the panel gets its label only if the dialog passes all 13
        // characters.
        for (const char *acte : {"AAAA001", "AAAA002", "BBBB001", "CCCC001", "ZBQK002", "LJQK002", "ZCQM008"})
            setAnswer("LibelleLong_CCAM_K4", reponse(1, {QStringLiteral("Long %1").arg(acte)}), code13(acte));
        setAnswer("Connection_CCAM_K4", reponse(1));
        setAnswer("LibelleSpecialite_CCAM_K4", reponse(1, {"", "0"}));
        // The host's act ZCQM008, in chapter 12 beside AAAA001 and AAAA002.
        setAnswer("NoeudCode_CCAM_K4",
                  enregistrements({{code13("AAAA001"), "Acte un", ""}, {code13("AAAA002"), "Acte deux", ""},
                                   {code13("ZCQM008"), "Acte de l'hôte", ""}}),
                  "12");
        // Node 12, then its parent 10. Without a key, this path is the answer for every act, not
        // just ZCQM008.
        setAnswer("ArborescenceCode_CCAM_K4", reponse(1, {"12|10"}));
        // The keys are in capitals while the scenarios type in lower case, so these answers are
        // found only if the dialog converts the text first.
        setAnswer("RechercheCodeParPas_CCAM_K4",
                  enregistrements({{code13("ZBQK002"), "RADIOGRAPHIE DU THORAX", ""},
                                   {code13("LJQK002"), "RADIOGRAPHIE DU THORAX AVEC", ""}}),
                  pasAPas("RADIOGRAPHIE DU THORAX"));
        // The longer text no longer lists ZBQK002, the act chosen before " avec" is typed. The
        // texts in between, such as "RADIOGRAPHIE DU THORAX A", have no answer scripted.
        setAnswer("RechercheCodeParPas_CCAM_K4",
                  enregistrements({{code13("LJQK002"), "RADIOGRAPHIE DU THORAX AVEC", ""}}),
                  pasAPas("RADIOGRAPHIE DU THORAX AVEC"));
        setAnswer("RechercheCodeParPas_CCAM_K4", enregistrements({{code13("AAAA001"), "ACTE UN", ""}}),
                  pasAPas("ACTE UN"));
        setAnswer("RechercheCodeParPas_CCAM_K4", enregistrements({{code13("CCCC001"), "ACTE B", ""}}),
                  pasAPas("ACTE B"));
        setAnswer("RechercheCodeLexico_CCAM_K4",
                  enregistrements({{code13("AAAA001"), "Acte un", ""}, {code13("BBBB001"), "Acte A11", ""}}), "radio");
        setAnswer("RechercheCodeLexico_CCAM_K4", enregistrements({{code13("CCCC001"), "Acte B", ""}}), "thorax");
        // AAAA001 is in the last row here but in the first for "radio", so a highlight kept by row
        // number would land on CCCC001.
        setAnswer("RechercheCodeLexico_CCAM_K4",
                  enregistrements({{code13("CCCC001"), "Acte B", ""}, {code13("BBBB001"), "Acte A11", ""},
                                   {code13("AAAA001"), "Acte un", ""}}),
                  "acte");
    }
    void cleanup() { ranger(); }

    // The expected panel and returned act agree in every row; the highlight is empty where the act
    // is not listed in the mode shown.
    void ceQuiEstMontreEstRendu_data()
    {
        QTest::addColumn<QString>("scenario");
        QTest::addColumn<QString>("panneau");
        QTest::addColumn<QString>("choisi");
        QTest::addColumn<QString>("rendu");
        // scenario                                       panel      highlighted  returned
        QTest::newRow("Pas à pas, puis « avec » tapé") << "avec" << "ZBQK002" << "" << "ZBQK002";
        QTest::newRow("acte de l'hôte, Pas à pas, arbre (feuille chargée)")
            << "arbre chargé" << "AAAA001" << "AAAA001" << "AAAA001";
        QTest::newRow("acte de l'hôte, Pas à pas, arbre (chapitre refermé)")
            << "arbre refermé" << "AAAA001" << "AAAA001" << "AAAA001";
        QTest::newRow("acte de l'hôte, Pas à pas, arbre (feuille absente)")
            << "arbre absent" << "CCCC001" << "" << "CCCC001";
        QTest::newRow("Lexico, nouveaux termes sans l'acte") << "lexico absent" << "AAAA001" << "" << "AAAA001";
        QTest::newRow("Lexico, nouveaux termes avec l'acte") << "lexico présent" << "AAAA001" << "AAAA001"
                                                             << "AAAA001";
        QTest::newRow("tri par un en-tête") << "tri" << "BBBB001" << "BBBB001" << "BBBB001";
    }
    void ceQuiEstMontreEstRendu()
    {
        QFETCH(QString, scenario);
        ctlCCAM_K4 ctl;
        ctl.setCheminSESAMIni(QStringLiteral("/chemin/SESAM.ini"));
        ctl.setCodeCCAMSelected(QStringLiteral("ZCQM008"));
        // Starting from "?" makes the final comparisons fail if the action stops early: a failed
        // QCOMPARE inside the lambda leaves the lambda, not the test.
        QString vuPanneau = QStringLiteral("?"), vuChoisi = QStringLiteral("?");
        // Created before Start(), which does not return until the dialog closes; the timer runs
        // the action from inside that wait.
        PiloteDialogue pilote("frmSelectCCAM", [&](QDialog &) {
            QCOMPARE(panneau(), QStringLiteral("ZCQM008"));
            if (scenario == QLatin1String("avec")) {
                option(2);
                controle<QLineEdit>("Deb")->setText(QStringLiteral("radiographie du thorax"));
                // Moves from the input to the first result, which makes ZBQK002 the current act.
                QTest::keyClick(controle("Deb"), Qt::Key_Down);
                QCOMPARE(selection(), QStringLiteral("ZBQK002"));
                taper(controle("Deb"), QStringLiteral(" avec"));
                // One row left shows that the narrower result has replaced the old one before the
                // panel and highlight are read.
                QCOMPARE(liste("fpListeCCAMPasaPAS")->ListCount(), 1);
            } else if (scenario.startsWith(QLatin1String("arbre"))) {
                QCOMPARE(selection(), QStringLiteral("ZCQM008"));
                // The chapter is closed while its acts are already loaded, so returning to the
                // tree has to find AAAA001 under a collapsed node.
                if (scenario.endsWith(QStringLiteral("refermé")))
                    noeud("A12")->setExpanded(false);
                option(2);
                // "acte b" leads to CCCC001, under node 21, which the tree has not loaded; "acte
                // un" leads to AAAA001, beside the host's act in node 12.
                controle<QLineEdit>("Deb")->setText(scenario.endsWith(QStringLiteral("absent")) ? "acte b" : "acte un");
                cliquerLigne(liste("fpListeCCAMPasaPAS"), 0);
                option(0);
            } else if (scenario.startsWith(QLatin1String("lexico"))) {
                option(1);
                lexico(QStringLiteral("radio"));
                cliquerLigne(liste("fpListeLexicoCCAM"), 0);
                QCOMPARE(panneau(), QStringLiteral("AAAA001"));
                // "thorax" lists only CCCC001, so nothing can be highlighted; "acte" lists AAAA001
                // again, in another row.
                lexico(scenario.endsWith(QLatin1String("absent")) ? QStringLiteral("thorax") : QStringLiteral("acte"));
            } else if (scenario == QLatin1String("tri")) {
                option(1);
                lexico(QStringLiteral("acte"));
                // Row 1 is BBBB001, labelled "Acte A11". Sorting by label moves it to row 0, and
                // the highlight must move with it.
                cliquerLigne(liste("fpListeLexicoCCAM"), 1);
                QHeaderView *entete = liste("fpListeLexicoCCAM")->header();
                // Clicks ten pixels into the header of column 0.
                QTest::mouseClick(entete->viewport(), Qt::LeftButton, {},
                                  QPoint(entete->sectionViewportPosition(0) + 10, entete->height() / 2));
                // "Acte A11" comes first once sorted by label.
                QCOMPARE(liste("fpListeLexicoCCAM")->ListIndex(), 0);
            }
            // Read before the click below: once the dialog is hidden, panneau() returns "" and
            // selection() returns "?".
            vuPanneau = panneau();
            vuChoisi = selection();
            controle<QPushButton>("cmdAnnuler(1)")->click();
        });
        ctl.Start();
        // The action ran, and the dialog was not seen open a second time.
        QCOMPARE(pilote.fois(), 1);
        QTEST(vuPanneau, "panneau");
        QTEST(vuChoisi, "choisi");
        // The returned code is padded, hence trimmed().
        QTEST(ctl.CodeCCAMSelected().trimmed(), "rendu");
        QVERIFY(services->boites.empty());
    }

    // Opens the dialog directly instead of through Start(), so no PiloteDialogue is needed and the
    // controls can be checked after the click.
    void refusSrt()
    {
        // Refused, the act is no longer current though the panel still shows
        // it; a mode switch then clears the panel.
        module(1);
        // Keyed to AAAA001 alone; other acts still get the accepting answer from classification().
        setAnswer("IsSRT_CCAM_K4", reponse(0), code13("AAAA001"));
        ouvrir();
        option(1);
        lexico(QStringLiteral("radio"));
        cliquerLigne(liste("fpListeLexicoCCAM"), 0);
        controle<QPushButton>("cmdAnnuler(1)")->click();
        // The refusal shows one box, and the checks that follow rely on the dialog staying open.
        QCOMPARE(titres(), QStringList{"Remarque"});
        QCOMPARE(frmSelectCCAM::instance().CodeCCAMSelected(), QString());
        QCOMPARE(panneau(), QStringLiteral("AAAA001"));
        option(0);
        QCOMPARE(panneau(), QString());
        // AAAA001 belongs to node 12, yet a refused act must not be highlighted in the tree.
        QCOMPARE(selection(), QString());
    }
};

QTEST_MAIN(TestActeCourant)
#include "tst_acte_courant.moc"
