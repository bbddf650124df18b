// "Synthèse du code": the letters typed, the three pickers, the display they
// build, the criteria sent and what the list shows.

#include "../pickers/FixtureSelecteurs.h"
#include "FixtureSelection.h"
#include "ListeResultatsCCAM.h"
#include "PiloteDialogue.h"

#include <QCheckBox>
#include <QClipboard>
#include <QFocusEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

using namespace Fixture;

namespace {

// Drives the search by code: letters typed in an entry box or chosen in three pickers are merged
// into a four-place display, and the display gives the criteria sent to the engine. Places one and
// two are the topography, three the action, four the access mode, with a dash for an empty place.
// The helpers reach the controls by object name and read the searches back from the scripted
// engine's call log. The entry box has to be left, or the button pressed, before the display takes
// the typed letters, and many tests check that order.
QLineEdit *affichage() { return controle<QLineEdit>("txtCodeRecherche"); }
QLineEdit *saisie() { return controle<QLineEdit>("txtCodeRechercheSaisi"); }
QPushButton *rechercher() { return controle<QPushButton>("BoutonRechercheSynthese"); }
ListeResultatsCCAM *liste() { return controle<ListeResultatsCCAM>("fpListeSyntheseCCAM"); }
QLabel *libelle(const char *nom) { return controle<QLabel>(nom); }

const QString Remarque = QStringLiteral("Aucun critère de recherche n'a été renseigné...");

// The criteria and the specialty of each synthesis search: "topo|action|mode|specialty".
QStringList recherches()
{
    // Keeps the first four fields after the bracket: a call starting with "(AB|C|D|0|" gives
    // "AB|C|D|0". The filters that follow are cut off, so filtresEtErreurs() reads field 4 from
    // the raw call.
    QStringList r;
    for (const QString &appel : appelsDe("RechercheParCode_CCAM_K4"))
        r << appel.mid(appel.indexOf('(') + 1).section('|', 0, 3);
    return r;
}

bool aLeFocus(QWidget *w) { return QApplication::focusWidget() == w; }

// Clicks a picker's button and, in the picker, the node of key `cle` then
// "&OK"; `pendant` runs first inside the picker.
void choisir(const QString &bouton, const QString &dialogue, const QString &cle,
             const std::function<void(QDialog &)> &pendant = {})
{
    // The pilot has to exist before the button is clicked: its callback works in the picker while
    // that click is still being handled, which is why fois() is already 1 on return.
    PiloteDialogue pilote(dialogue, [&](QDialog &d) {
        if (pendant)
            pendant(d);
        auto *tree = d.findChild<QTreeWidget *>();
        QTreeWidgetItem *n = FixtureSelecteurs::noeud(tree, cle);
        // On a missing key this returns from the lambda only, after reporting the key and before
        // the null node is used.
        QVERIFY2(n, qPrintable(cle));
        // An item under a collapsed parent has no visible rectangle, so the whole chain of parents
        // is opened, then the node scrolled into view, before its centre can be clicked.
        for (QTreeWidgetItem *p = n->parent(); p; p = p->parent())
            p->setExpanded(true);
        tree->scrollToItem(n);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(n).center());
        d.findChild<QPushButton *>("cmdOK(0)")->click();
    });
    QTest::mouseClick(controle<QToolButton>(bouton), Qt::LeftButton);
    QCOMPARE(pilote.fois(), 1);
    // Offscreen, the dialog is not activated again when the picker closes.
    QApplication::setActiveWindow(&frmSelectCCAM::instance());
    QTRY_VERIFY(frmSelectCCAM::instance().isActiveWindow());
}

// In each pair of buttons, index 0 opens the picker and index 1 clears the criterion.
void annulerCritere(const QString &bouton) { QTest::mouseClick(controle<QToolButton>(bouton), Qt::LeftButton); }

} // namespace

// ouvrirSynthese() stays out of the private slots, otherwise Qt Test would run it as a test of its
// own.
class TestSynthese : public QObject, Banc {
    Q_OBJECT

    void ouvrirSynthese()
    {
        frmSelectCCAM &dialogue = ouvrir();
        // The window must be active before the mode is chosen, because the mode gives the focus to
        // the entry box and the tests type there at once.
        QApplication::setActiveWindow(&dialogue);
        QTRY_VERIFY(dialogue.isActiveWindow());
        controle<QRadioButton>("optSearch(3)")->click();
        QTRY_VERIFY(aLeFocus(saisie()));
    }

private slots:
    void init()
    {
        preparer();
        FixtureSelecteurs::dictionnaires();
        // Two records, so a count of 2 means that a search filled the list and 0 that it was
        // emptied.
        ScriptedEngine::setAnswer("RechercheParCode_CCAM_K4",
                                  enregistrements({{code13("AAFA001"), "Exérèse", ""}, {code13("AAFA002"), "Biopsie", ""}}));
        ScriptedEngine::setAnswer("LibelleLong_CCAM_K4", reponse(1, {"Libellé long"}));
        module();
        ouvrirSynthese();
    }
    void cleanup() { ranger(); }

    void lettresTapees_data()
    {
        // The columns follow the letters along their path: keys typed, text in the entry box,
        // display once the box is left, criteria sent.
        QTest::addColumn<QString>("tape");
        QTest::addColumn<QString>("boite");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("envoye"); // "" when nothing is searched
        QTest::newRow("ab") << "ab" << "AB" << "A B - -" << "AB|||0";
        // A space is turned into a dash and holds its place: A, empty, B gives topography "A" and
        // action "B". The dash after A is dropped from the criteria.
        QTest::newRow("a, espace, b") << "a b" << "A-B" << "A - B -" << "A|B||0";
        // Here the dash is kept in the criteria, since "B" alone would mean a first letter B.
        QTest::newRow("-b: la seconde lettre seule") << "-b" << "-B" << "- B - -" << "-B|||0";
        QTest::newRow("é") << "é" << "E" << "E - - -" << "E|||0";
        // The four letters split as AB, C and D; the fifth has no place left.
        QTest::newRow("quatre lettres, la cinquième refusée") << "abcde" << "ABCD" << "A B C D" << "AB|C|D|0";
        QTest::newRow("rien") << "" << "" << "- - - -" << "";
    }
    void lettresTapees()
    {
        QFETCH(QString, tape);
        QFETCH(QString, boite);
        QFETCH(QString, code);
        QFETCH(QString, envoye);
        taper(saisie(), tape);
        QCOMPARE(saisie()->text(), boite);
        // The display does not follow the typing; it changes only once the entry ends.
        QCOMPARE(affichage()->text(), QStringLiteral("- - - -"));
        // Pressing the button takes the focus, which formats the display first.
        QTest::mouseClick(rechercher(), Qt::LeftButton);
        QCOMPARE(affichage()->text(), code);
        QVERIFY(!saisie()->isVisible());
        QVERIFY(controle("picTromb")->isVisible());
        QCOMPARE(recherches(), envoye.isEmpty() ? QStringList{} : QStringList{envoye});
        QCOMPARE(liste()->ListCount(), envoye.isEmpty() ? 0 : 2);
        QCOMPARE(titres(), envoye.isEmpty() ? QStringList{"Remarque"} : QStringList{});
        // Reached only if the titles matched, so boites[0] exists: a failed QCOMPARE leaves the
        // function.
        if (envoye.isEmpty())
            QCOMPARE(services->boites[0].texte, Remarque);
    }

    void collerPasseParLaMemeCorrespondance()
    {
        QApplication::clipboard()->setText(QStringLiteral("é b"));
        // Pasted text reaches the box in one piece, not key by key, so the upper case, the accent
        // removal and the dash for a space must apply there too.
        QTest::keyClick(saisie(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(saisie()->text(), QStringLiteral("E-B"));
    }

    void entreeVaAuBoutonSansChercher()
    {
        taper(saisie(), "ab");
        QTest::keyClick(saisie(), Qt::Key_Return);
        // Return ends the entry and moves the focus, but must not start the search by itself.
        QVERIFY(aLeFocus(rechercher()));
        QCOMPARE(affichage()->text(), QStringLiteral("A B - -"));
        QVERIFY(recherches().isEmpty());
        // Enter on the button searches.
        QTest::keyClick(rechercher(), Qt::Key_Return);
        QCOMPARE(recherches(), QStringList{"AB|||0"});
    }

    void raccourciDuBoutonPrendLesLettresTapees()
    {
        // Alt+R presses the button without taking the focus from the box:
        // the letters typed are the search's all the same.
        taper(saisie(), "ab");
        QTest::keyClick(saisie(), Qt::Key_R, Qt::AltModifier);
        // A button answers its shortcut with an animated click that is released a moment later, so
        // the search has to be waited for.
        QTRY_COMPARE(recherches(), QStringList{"AB|||0"});
        QCOMPARE(affichage()->text(), QStringLiteral("A B - -"));
        QVERIFY(!saisie()->isVisible());
        QCOMPARE(liste()->ListCount(), 2);
        QVERIFY(services->boites.empty());
    }

    void tabulationVersLAffichageRouvreLaSaisie()
    {
        // Reached by Tab or Shift+Tab, the display opens the entry box as a
        // click does: typing letters needs no mouse.
        taper(saisie(), "ab");
        QTest::keyClick(saisie(), Qt::Key_Tab);
        QCOMPARE(affichage()->text(), QStringLiteral("A B - -"));
        QVERIFY(!saisie()->isVisible());
        // Sent to whichever widget Tab reached, so the test does not depend on which one follows
        // the display.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        QTRY_VERIFY(aLeFocus(saisie()));
        QVERIFY(saisie()->isVisible());
        QVERIFY(!controle("picTromb")->isVisible());
        taper(saisie(), "c");
        QTest::mouseClick(rechercher(), Qt::LeftButton);
        // Only C is sent: the AB of the first entry does not survive the reopening.
        QCOMPARE(recherches(), QStringList{"C|||0"});
    }

    void tabulationArriereDepuisLaSaisie()
    {
        // Shift+Tab ends the entry as Tab does, and goes back past the display
        // to the mode's option, instead of opening the entry again.
        taper(saisie(), "ab");
        QTest::keyClick(saisie(), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(affichage()->text(), QStringLiteral("A B - -"));
        QVERIFY(!saisie()->isVisible());
        // The cast gives null for another kind of widget and for no focus at all, so both fail
        // here.
        QVERIFY(qobject_cast<QRadioButton *>(QApplication::focusWidget()));
    }

    void perteDuFocusVersUneAutreFenetre()
    {
        taper(saisie(), "ab");
        // Another window activated, or a popup: the entry goes on.
        for (Qt::FocusReason raison : {Qt::ActiveWindowFocusReason, Qt::PopupFocusReason}) {
            // The event is sent by hand because only its reason matters: the focus itself does not
            // move, and the box must decide from the reason whether the entry is over.
            QFocusEvent sortie(QEvent::FocusOut, raison);
            QApplication::sendEvent(saisie(), &sortie);
            QVERIFY(saisie()->isVisible());
            QCOMPARE(saisie()->text(), QStringLiteral("AB"));
            QCOMPARE(affichage()->text(), QStringLiteral("- - - -"));
        }
        // The same event with the Tab reason closes the box, which shows that the two cases above
        // depended on the reason.
        QFocusEvent tabulation(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(saisie(), &tabulation);
        QVERIFY(!saisie()->isVisible());
        QCOMPARE(affichage()->text(), QStringLiteral("A B - -"));
    }

    void lesSelecteursEcriventLeurPartie()
    {
        // A search, and an act shown in the panel.
        taper(saisie(), "a");
        QTest::mouseClick(rechercher(), Qt::LeftButton);
        QCOMPARE(liste()->ListCount(), 2);
        liste()->setListIndex(0);
        emit liste()->Click();
        QVERIFY(controle("txtLibelleLong")->isVisible());
        // Counted before the first picker, so that any search started by a choice would show as a
        // difference.
        const qsizetype recherchesAvant = recherches().size();

        // "G1" is the key of the node, not its letter: the letter is A, and it goes to the third
        // place only, turning "A - - -" into "A - A -".
        choisir("RechercheeApprofondieAction(0)", "frmSelectAction", "G1");
        QCOMPARE(affichage()->text(), QStringLiteral("A - A -"));
        QCOMPARE(libelle("lblAction")->text(), QStringLiteral("Agrandir (A)"));
        QCOMPARE(libelle("lblAction")->property("Tag").toString(), QStringLiteral("A"));
        // The list is emptied, nothing is searched, the panel stays.
        QCOMPARE(liste()->ListCount(), 0);
        QCOMPARE(recherches().size(), recherchesAvant);
        QVERIFY(controle("txtLibelleLong")->isVisible());

        // A one-letter topography writes both of its places, here B and a dash, and leaves the
        // action alone.
        choisir("RechercheApprofondieTopographie(0)", "frmSelectTopographie", "B");
        QCOMPARE(affichage()->text(), QStringLiteral("B - A -"));
        choisir("RechercheApprofondieVoieAcces(0)", "frmSelectModeAcces", "A2");
        // The caption keeps the full "A2", but the display, and then the criteria, take the letter
        // A only.
        QCOMPARE(affichage()->text(), QStringLiteral("B - A A"));
        QCOMPARE(libelle("lblModeAcces")->text(), QStringLiteral("par incision (A2)"));
        choisir("RechercheApprofondieTopographie(0)", "frmSelectTopographie", "AB");
        QCOMPARE(affichage()->text(), QStringLiteral("A B A A"));
        QTest::mouseClick(rechercher(), Qt::LeftButton);
        QCOMPARE(recherches().constLast(), QStringLiteral("AB|A|A|0"));

        // Clearing empties the caption and its Tag and puts the dash back in the third place. The
        // list goes too, since it no longer matches the criteria.
        annulerCritere("RechercheeApprofondieAction(1)");
        QCOMPARE(affichage()->text(), QStringLiteral("A B - A"));
        QCOMPARE(libelle("lblAction")->text(), QString());
        QCOMPARE(libelle("lblAction")->property("Tag").toString(), QString());
        QCOMPARE(liste()->ListCount(), 0);
        annulerCritere("RechercheApprofondieTopographie(1)");
        annulerCritere("RechercheApprofondieVoieAcces(1)");
        QCOMPARE(affichage()->text(), QStringLiteral("- - - -"));
        QVERIFY(services->boites.empty());
    }

    void leSelecteurRecoitLeCritereCourant()
    {
        choisir("RechercheApprofondieTopographie(0)", "frmSelectTopographie", "AB");
        QString selectionne;
        // Runs before choisir() clicks the node "BA", so the selection read here is the one the
        // picker opened with.
        choisir("RechercheApprofondieTopographie(0)", "frmSelectTopographie", "BA", [&](QDialog &d) {
            const auto s = d.findChild<QTreeWidget *>()->selectedItems();
            selectionne = s.isEmpty() ? QString() : s[0]->data(0, Qt::UserRole).toString();
        });
        QCOMPARE(selectionne, QStringLiteral("AB"));
        QCOMPARE(affichage()->text(), QStringLiteral("B A - -"));
        // Escape in the picker gives the preset back: nothing changes.
        PiloteDialogue echap("frmSelectTopographie",
                             [](QDialog &d) { QTest::keyClick(d.findChild<QTreeWidget *>(), Qt::Key_Escape); });
        QTest::mouseClick(controle<QToolButton>("RechercheApprofondieTopographie(0)"), Qt::LeftButton);
        QCOMPARE(echap.fois(), 1);
        QCOMPARE(libelle("lblTopographie")->property("Tag").toString(), QStringLiteral("BA"));
        QCOMPARE(affichage()->text(), QStringLiteral("B A - -"));
    }

    void leMemeChoixRemplaceLesLettresTapees()
    {
        choisir("RechercheeApprofondieAction(0)", "frmSelectAction", "G1");
        QCOMPARE(affichage()->text(), QStringLiteral("- - A -"));
        QTest::mouseClick(affichage(), Qt::LeftButton);
        QVERIFY(saisie()->isVisible());
        taper(saisie(), "zzz");
        QTest::mouseClick(rechercher(), Qt::LeftButton);
        // The three letters cover both topography places and the action chosen before; the fourth
        // place had nothing and stays a dash.
        QCOMPARE(affichage()->text(), QStringLiteral("Z Z Z -"));
        // Same node, same caption: the display still takes the action back.
        choisir("RechercheeApprofondieAction(0)", "frmSelectAction", "G1");
        QCOMPARE(affichage()->text(), QStringLiteral("Z Z A -"));
    }

    void selecteurOuvertPendantLaSaisie()
    {
        taper(saisie(), "ab");
        // Read while the picker is open, because its choice overwrites the same two places on
        // closing: "A B" becomes "B A".
        QString avant;
        choisir("RechercheApprofondieTopographie(0)", "frmSelectTopographie", "BA",
                [&](QDialog &) { avant = affichage()->text(); });
        // The letters typed were read before the picker opened, then its choice replaced its part.
        QCOMPARE(avant, QStringLiteral("A B - -"));
        QVERIFY(!saisie()->isVisible());
        QCOMPARE(affichage()->text(), QStringLiteral("B A - -"));
    }

    void revenirAuModeGardeLesCriteres()
    {
        choisir("RechercheApprofondieTopographie(0)", "frmSelectTopographie", "AB");
        choisir("RechercheeApprofondieAction(0)", "frmSelectAction", "G2");
        controle<QRadioButton>("optSearch(0)")->click();
        controle<QRadioButton>("optSearch(3)")->click();
        // Coming back to the mode opens the entry box again, so the next click on the button also
        // ends an entry in which nothing was typed.
        QTRY_VERIFY(aLeFocus(saisie()));
        // Left without typing: the labels' parts, not "- - - -".
        QTest::mouseClick(rechercher(), Qt::LeftButton);
        QCOMPARE(affichage()->text(), QStringLiteral("A B B -"));
        QCOMPARE(recherches(), QStringList{"AB|B||0"});
        // Typing still replaces them.
        QTest::mouseClick(affichage(), Qt::LeftButton);
        taper(saisie(), "c");
        QTest::mouseClick(rechercher(), Qt::LeftButton);
        // The entry replaces the whole code and not only the places typed: the second topography
        // letter and the action B are gone as well.
        QCOMPARE(recherches().constLast(), QStringLiteral("C|||0"));
    }

    void filtresEtErreurs()
    {
        // A change of phase with no criterion: the list is emptied silently.
        taper(saisie(), "a");
        QTest::mouseClick(rechercher(), Qt::LeftButton);
        QCOMPARE(liste()->ListCount(), 2);
        // With a criterion in the display, changing the phase searches again at once. Index 2 of
        // the combo is sent as "1" in field 4.
        controle<QComboBox>("cboPhase")->setCurrentIndex(2);
        QCOMPARE(recherches().size(), 2);
        QCOMPARE(appelsDe("RechercheParCode_CCAM_K4").constLast().section('|', 4, 4), QStringLiteral("1"));
        annulerCritere("RechercheApprofondieTopographie(1)"); // caption already empty: display kept
        QCOMPARE(affichage()->text(), QStringLiteral("A - - -"));

        ScriptedEngine::setAnswer("RechercheParCode_CCAM_K4", reponse(-3));
        ScriptedEngine::setLastError("base fermée");
        QTest::mouseClick(rechercher(), Qt::LeftButton);
        QCOMPARE(liste()->ListCount(), 0);
        // The title carries a name of its own, not that of the engine function called. The text
        // joins the engine's result and its last error.
        QCOMPARE(titres(), QStringList{"Anomalie (RechercheCodeSynthese_CCAM)"});
        QCOMPARE(services->boites[0].texte, QStringLiteral("Anomalie n°-3\r\nbase fermée"));

        // Opens the entry and leaves it empty. No picker has set a criterion, so the display falls
        // back to four dashes and the button gives a remark.
        QTest::mouseClick(affichage(), Qt::LeftButton);
        QTest::mouseClick(rechercher(), Qt::LeftButton);
        QCOMPARE(affichage()->text(), QStringLiteral("- - - -"));
        controle<QComboBox>("cboPhase")->setCurrentIndex(0);
        // Still two titles: the phase change added none, unlike the button.
        QCOMPARE(titres(), (QStringList{"Anomalie (RechercheCodeSynthese_CCAM)", "Remarque"}));
    }

    void restrictionALaSpecialite()
    {
        // Undoes what init() opened, because the specialty has to be set before the dialog is
        // shown.
        ranger();
        preparer();
        FixtureSelecteurs::dictionnaires();
        module();
        ModuleCCAM::gTypeSpecialite = 1;
        ModuleCCAM::gSpecialite = 2;
        ouvrirSynthese();
        taper(saisie(), "-e");
        QTest::mouseClick(rechercher(), Qt::LeftButton);
        controle<QCheckBox>("chkRestrictionSpecialite")->click();
        // The first search carries specialty 2, so the box starts ticked; the click unticks it and
        // searches again with 0.
        QCOMPARE(recherches(), (QStringList{"-E|||2", "-E|||0"}));
        QVERIFY(services->boites.empty());
    }

    void lignesDansLOrdreDuMoteur()
    {
        // Three records filled, two announced: two rows.
        ScriptedEngine::Answer deux = enregistrements({{code13("BZQM002"), "Zeta", ""}, {code13("AAFA001"), "Alpha", ""},
                                                       {code13("AAFA003"), "Ignoré", ""}});
        // The result is the number of rows to read, whatever the records hold, so "Ignoré" must
        // not appear.
        deux.result = 2;
        ScriptedEngine::setAnswer("RechercheParCode_CCAM_K4", deux);
        taper(saisie(), "a");
        QTest::mouseClick(rechercher(), Qt::LeftButton);
        QCOMPARE(liste()->ListCount(), 2);
        // Zeta before Alpha, and BZQM002 before AAFA001: sorting by label or by code would swap
        // the rows.
        QCOMPARE(liste()->TexteCellule(0, 0), QStringLiteral("Zeta"));
        QCOMPARE(liste()->TexteCellule(0, 1), QStringLiteral("BZQM002"));
        // The mask leaves out the vertical flags, which are not under test.
        QCOMPARE(liste()->AlignementCellule(0, 1) & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
        QCOMPARE(liste()->TexteCellule(1, 1), QStringLiteral("AAFA001"));
        // A row clicked is the act validated.
        liste()->setListIndex(1);
        emit liste()->Click();
        controle<QPushButton>("cmdAnnuler(1)")->click();
        QCOMPARE(frmSelectCCAM::instance().CodeCCAMSelected(), code13("AAFA001"));
    }
};

// The .moc include must come after the class, because a Q_OBJECT class defined in a .cpp file has
// its generated code compiled with it.
QTEST_MAIN(TestSynthese)
#include "tst_synthese.moc"
