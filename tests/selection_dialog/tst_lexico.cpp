// "Lexico": the terms sent, the empty-criteria box, the Enter chain between
// the boxes, the caret on entering a box, errors and empty answers.

#include "FixtureSelection.h"
#include "ListeResultatsCCAM.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace Fixture;

namespace {

// Counts from 1 to 3, like the names of the boxes, so a loop over a list indexed from 0 has to
// pass i + 1.
QComboBox *terme(int i) { return controle<QComboBox>(QStringLiteral("DebLexico%1").arg(i)); }
QPushButton *rechercher() { return controle<QPushButton>("BoutonRechercheLexico"); }
ListeResultatsCCAM *liste() { return controle<ListeResultatsCCAM>("fpListeLexicoCCAM"); }

const QString Remarque = QStringLiteral("Aucun critère de recherche n'a été renseigné...");

// Reads back the terms of each recorded call: the text after the first parenthesis, cut to its
// first three fields. Empty fields keep their bars, so "(|rein||0|0..." gives "|rein|" and shows
// which box a term came from.
QStringList termesRecus()
{
    QStringList t;
    for (const QString &appel : appelsDe("RechercheCodeLexico_CCAM_K4"))
        t << appel.mid(appel.indexOf('(') + 1).section('|', 0, 2);
    return t;
}

// Accepts the widget itself or a child inside it, so a check on an editable box doesn't depend on
// which of its parts holds the focus. With no focus at all the answer is false.
bool aLeFocus(QWidget *w)
{
    QWidget *f = QApplication::focusWidget();
    return f && (f == w || w->isAncestorOf(f));
}

} // namespace

// The cases share the single dialog returned by frmSelectCCAM::instance(), so what a box remembers
// from one case is still there in the next. A case that looks at the history has to clear it or
// count it first. QObject must stay the first base, as moc requires.
class TestLexico : public QObject, Banc {
    Q_OBJECT

private slots:
    void init()
    {
        preparer();
        module();
        frmSelectCCAM &dialogue = ouvrir();
        // Widgets get the keyboard focus only in the active window; without this wait the cases
        // that follow the focus could fail at random.
        QApplication::setActiveWindow(&dialogue);
        QTRY_VERIFY(dialogue.isActiveWindow());
        controle<QRadioButton>("optSearch(1)")->click();
    }
    void cleanup() { ranger(); }

    // Each row gives the text typed in the three boxes and the three fields expected in the call.
    // An empty box still yields a field, so a term keeps its position.
    void termesEnvoyes_data()
    {
        QTest::addColumn<QStringList>("saisies");
        QTest::addColumn<QString>("envoyes");
        QTest::newRow("trois termes") << QStringList{"scanographie", "thorax", "injection"}
                                      << "scanographie|thorax|injection";
        QTest::newRow("seul le troisième") << QStringList{"", "", "thorax"} << "||thorax";
        QTest::newRow("accents et casse tels quels, espaces ôtés")
            << QStringList{"  Échographie ", " cœur", ""} << "Échographie|cœur|";
        QTest::newRow("un terme d'espaces compte pour vide") << QStringList{"   ", "rein", "  "} << "|rein|";
        QTest::newRow("une lettre suffit") << QStringList{"d", "", ""} << "d||";
    }
    void termesEnvoyes()
    {
        QFETCH(QStringList, saisies);
        QFETCH(QString, envoyes);
        for (int i = 0; i < 3; ++i)
            taper(terme(i + 1), saisies[i]);
        // Typing searches nothing by itself.
        QVERIFY(appelsDe("RechercheCodeLexico_CCAM_K4").isEmpty());
        rechercher()->click();
        QCOMPARE(termesRecus(), QStringList{envoyes});
        // Compares the whole call, so the arguments after the terms are fixed too: "d||" must give
        // "d|||0|0|1|2|3|1|2|3|4|5" between the parentheses.
        QCOMPARE(appelsDe("RechercheCodeLexico_CCAM_K4").first(),
                 "RechercheCodeLexico_CCAM_K4(" + envoyes + "|0|0|1|2|3|1|2|3|4|5)");
        QVERIFY(services->boites.empty());
    }

    void lignesDansLOrdreDuMoteur()
    {
        // Neither the labels nor the codes are in ascending order here, so a list that sorted by
        // either column would swap the two rows and fail.
        ScriptedEngine::setAnswer("RechercheCodeLexico_CCAM_K4",
                                  enregistrements({{code13("ZZZZ001"), "Scanographie du thorax", ""},
                                                   {code13("AAAA001"), "Arthroscanographie", ""}}));
        taper(terme(1), "scano");
        rechercher()->click();
        QCOMPARE(liste()->ListCount(), 2);
        QCOMPARE(liste()->TexteCellule(0, 0), QStringLiteral("Scanographie du thorax"));
        QCOMPARE(liste()->TexteCellule(0, 1), QStringLiteral("ZZZZ001"));
        QCOMPARE(liste()->AlignementCellule(1, 1), Qt::AlignCenter);
        // The next search replaces them.
        ScriptedEngine::setAnswer("RechercheCodeLexico_CCAM_K4", reponse(0));
        // The terms are still in the boxes, so this is a valid search that finds nothing: the old
        // rows go, and no message appears.
        rechercher()->click();
        QCOMPARE(liste()->ListCount(), 0);
        QVERIFY(services->boites.empty());
    }

    void sansCritere()
    {
        // Fills the list first; otherwise the count of 0 checked after the refused search would
        // prove nothing.
        ScriptedEngine::setAnswer("RechercheCodeLexico_CCAM_K4",
                                  enregistrements({{code13("ZZZZ001"), "Scanographie du thorax", ""}}));
        taper(terme(2), "thorax");
        rechercher()->click();
        QCOMPARE(liste()->ListCount(), 1);
        terme(2)->clearEditText();
        // Spaces alone count as no criterion, so all three boxes are now empty as far as the
        // search is concerned.
        taper(terme(1), "  ");
        // The user's click: the box, an emptied list, no call.
        rechercher()->click();
        QCOMPARE(liste()->ListCount(), 0);
        // The one call is that of the first search; the refused click added none.
        QCOMPARE(termesRecus().size(), 1);
        QCOMPARE(services->boites.size(), size_t(1));
        QCOMPARE(services->boites[0], (ServicesDeTest::Boite{ServiceMessages::Icone::Exclamation, "Remarque", Remarque}));
        // A change of phase runs the search silently.
        controle<QComboBox>("cboPhase")->setCurrentIndex(2);
        QCOMPARE(services->boites.size(), size_t(1));
        QCOMPARE(termesRecus().size(), 1);
        // And the next click shows the box again.
        rechercher()->click();
        QCOMPARE(services->boites.size(), size_t(2));
    }

    void chaineDEntree()
    {
        // The earlier cases' searches are in the boxes' history.
        int items[4] = {};
        // Slot 0 stays unused so that the index matches the number of the box.
        for (int i = 1; i <= 3; ++i)
            items[i] = terme(i)->count();
        terme(1)->setFocus();
        QTRY_VERIFY(aLeFocus(terme(1)));
        taper(terme(1), "scano");
        // Keys go to whatever holds the focus, as a user's would, so each step also depends on the
        // previous move having worked. Both Return and the keypad's Enter are tried.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTRY_VERIFY(aLeFocus(terme(2)));
        taper(QApplication::focusWidget(), "thorax");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter);
        QTRY_VERIFY(aLeFocus(terme(3)));
        // The third box is empty, and Enter moves on from it all the same.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTRY_VERIFY(aLeFocus(rechercher()));
        // Enter never wrote into a box nor added an item; nothing searched yet.
        QCOMPARE(terme(1)->currentText(), QStringLiteral("scano"));
        QCOMPARE(terme(2)->currentText(), QStringLiteral("thorax"));
        QCOMPARE(terme(3)->currentText(), QString());
        for (int i = 1; i <= 3; ++i)
            QCOMPARE(terme(i)->count(), items[i]);
        QVERIFY(termesRecus().isEmpty());
        // Enter on the focused button presses it.
        QTest::keyClick(rechercher(), Qt::Key_Return);
        QCOMPARE(termesRecus(), QStringList{"scano|thorax|"});
    }

    void entreeParTabulation()
    {
        // Qt selects the whole text of a box entered with Tab: the caret goes
        // to the end instead, with nothing selected.
        terme(2)->setEditText(QStringLiteral("thorax"));
        // Puts the caret at the start, so that finding it at 6, the length of "thorax", proves
        // that entering the box moved it.
        terme(2)->lineEdit()->setCursorPosition(0);
        terme(1)->setFocus();
        QTRY_VERIFY(aLeFocus(terme(1)));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTRY_VERIFY(aLeFocus(terme(2)));
        QTRY_VERIFY(!terme(2)->lineEdit()->hasSelectedText());
        QCOMPARE(terme(2)->lineEdit()->cursorPosition(), 6);
    }

    void erreurDuMoteur()
    {
        // The message joins both settings: the negative count -4 becomes its number, and the
        // engine's last error its second line.
        ScriptedEngine::setLastError("index absent");
        ScriptedEngine::setAnswer("RechercheCodeLexico_CCAM_K4", reponse(-4));
        taper(terme(1), "rein");
        rechercher()->click();
        QCOMPARE(liste()->ListCount(), 0);
        QCOMPARE(titres(), QStringList{"Anomalie (RechercheCodeLexico_CCAM)"});
        QCOMPARE(services->boites[0].texte, QStringLiteral("Anomalie n°-4\r\nindex absent"));
    }

    void basVersLaListe()
    {
        ScriptedEngine::setAnswer("RechercheCodeLexico_CCAM_K4",
                                  enregistrements({{code13("ZZZZ001"), "Scanographie du thorax", ""},
                                                   {code13("AAAA001"), "Arthroscanographie", ""}}));
        taper(terme(1), "scano");
        rechercher()->click();
        terme(3)->setFocus();
        QTRY_VERIFY(aLeFocus(terme(3)));
        // One Down both moves the focus to the list and selects its first row; the next Down, sent
        // to the list, goes to the second.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QTRY_VERIFY(liste()->hasFocus());
        QCOMPARE(frmSelectCCAM::instance().CodeCCAMSelected(), code13("ZZZZ001"));
        QTest::keyClick(liste(), Qt::Key_Down);
        QCOMPARE(frmSelectCCAM::instance().CodeCCAMSelected(), code13("AAAA001"));
        QTest::keyClick(liste(), Qt::Key_Return);
        QVERIFY(!frmSelectCCAM::instance().isVisible());
        // The chosen code must outlive the closing of the dialog, since the caller reads it
        // afterwards.
        QCOMPARE(frmSelectCCAM::instance().CodeCCAMSelected(), code13("AAAA001"));
    }

    // The terms searched, kept in each box's list for the process only.
    void historiqueDesTermes()
    {
        for (int i = 1; i <= 3; ++i)
            terme(i)->clear(); // the earlier cases' terms
        // Empties the first two boxes before typing, so that each search holds just the terms
        // given. The third box stays empty from the clearing above.
        const auto chercher = [](const QString &t1, const QString &t2) {
            terme(1)->clearEditText();
            terme(2)->clearEditText();
            taper(terme(1), t1);
            taper(terme(2), t2);
            rechercher()->click();
        };
        const auto items = [](int i) {
            QStringList t;
            for (int k = 0; k < terme(i)->count(); ++k)
                t << terme(i)->itemText(k);
            return t;
        };
        chercher("radio", " thorax ");
        // Only boxes with a term gain an item, and it is stored trimmed: " thorax " is kept as
        // "thorax".
        QCOMPARE(items(1), QStringList{"radio"});
        QCOMPARE(items(2), QStringList{"thorax"});
        QCOMPARE(items(3), QStringList());
        // The typed text stays as typed, and is never completed from the history.
        QCOMPARE(terme(1)->currentText(), QStringLiteral("radio"));
        chercher("scanner", "");
        // Differs from "radio" by case alone, so it replaces that item and comes first instead of
        // adding a third one.
        chercher("Radio", "");
        QCOMPARE(items(1), (QStringList{"Radio", "scanner"}));
        terme(1)->clearEditText();
        taper(terme(1), "ra");
        QCOMPARE(terme(1)->currentText(), QStringLiteral("ra"));
        // A filter's re-run is no search of the user's.
        controle<QComboBox>("cboPhase")->setCurrentIndex(2);
        QCOMPARE(items(1), (QStringList{"Radio", "scanner"}));
        // Runs past the limit: of "terme 0" to "terme 19" the latest 15 remain, newest first, so
        // the list ends at "terme 5" and "Radio" and "scanner" are gone.
        for (int n = 0; n < 20; ++n)
            chercher(QStringLiteral("terme %1").arg(n), "");
        QCOMPARE(terme(1)->count(), 15);
        QCOMPARE(items(1).first(), QStringLiteral("terme 19"));
        QCOMPARE(items(1).last(), QStringLiteral("terme 5"));

        // Alt+Down and F4 open the list; Down still goes to the results.
        for (const auto &[touche, modificateur] :
             {std::pair{Qt::Key_Down, Qt::AltModifier}, std::pair{Qt::Key_F4, Qt::NoModifier}}) {
            terme(1)->setFocus();
            QTRY_VERIFY(aLeFocus(terme(1)));
            QTest::keyClick(QApplication::focusWidget(), touche, modificateur);
            QTRY_VERIFY(terme(1)->view()->isVisible());
            terme(1)->hidePopup();
            QTRY_VERIFY(!terme(1)->view()->isVisible());
        }
        // Gives Down a row to land on. The first box still holds "terme 19", so the search has a
        // criterion, and repeating it leaves the count at 15.
        ScriptedEngine::setAnswer("RechercheCodeLexico_CCAM_K4",
                                  enregistrements({{code13("ZZZZ001"), "Scanographie du thorax", ""}}));
        rechercher()->click();
        terme(1)->setFocus();
        QTRY_VERIFY(aLeFocus(terme(1)));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QTRY_VERIFY(liste()->hasFocus());
        QVERIFY(!terme(1)->view()->isVisible());
        // Kept by the next showing of the dialog.
        frmSelectCCAM::instance().hide();
        // Reopening empties the text of the box but not its list of terms.
        ouvrir();
        QCOMPARE(terme(1)->count(), 15);
        QCOMPARE(terme(1)->currentText(), QString());
    }
};

QTEST_MAIN(TestLexico)
#include "tst_lexico.moc"
