// "Tous les actes de la spécialité": from any mode to the lexical list, the
// busy pointer back on every path.

#include "FixtureSelection.h"
#include "ListeResultatsCCAM.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace Fixture;

namespace {

// Presses the button that lists the acts of a specialty and checks what the dialog does next: the
// lexical mode comes up, its list fills from the engine's answer and the busy pointer is given
// back. The helpers look the controls up by object name at each call and keep no pointer between
// two showings. Every test starts from init(), which scripts the engine and sets the specialty
// before the dialog opens, and then compares the engine calls, the pointer counts and the message
// boxes.
ListeResultatsCCAM *liste() { return controle<ListeResultatsCCAM>("fpListeLexicoCCAM"); }
QComboBox *terme(int i) { return controle<QComboBox>(QStringLiteral("DebLexico%1").arg(i)); }
QPushButton *tousLesActes() { return controle<QPushButton>("cmdSearchCCAMParSpecialite"); }

} // namespace

// Qt Test runs init() before and cleanup() after each test and each data row, so every mode of
// depuisChaqueMode() gets a newly opened dialog and a new pointer counter.
class TestSpecialite : public QObject, Banc {
    Q_OBJECT

    Pointeur *pointeur = nullptr;

private slots:
    void init()
    {
        preparer();
        pointeur = installerPointeur();
        module();
        ModuleCCAM::gTypeSpecialite = 1;
        ModuleCCAM::gSpecialite = 2;
        ModuleCCAM::gLibelleSpecialite = QStringLiteral("ANESTHESIOLOGIE");
        // The "2" is gSpecialite as it appears in the engine call. The codes come in descending
        // order on purpose: a list sorted by code would put AAAA001 first and fail the row checks.
        ScriptedEngine::setAnswer("ListeCodesParSpecialite_CCAM_K4",
                                  enregistrements({{code13("BBBB001"), "Acte A11", ""}, {code13("AAAA001"), "Acte un", ""}}),
                                  "2");
        // CCCC001 is not among the specialty's acts, so a cell is enough to tell which search
        // filled the list.
        ScriptedEngine::setAnswer("RechercheCodeLexico_CCAM_K4", enregistrements({{code13("CCCC001"), "Acte B", ""}}));
        frmSelectCCAM &dialogue = ouvrir();
        // Without an active window QApplication::focusWidget() is null, and the focus check of
        // depuisChaqueMode() could not pass.
        QApplication::setActiveWindow(&dialogue);
        QTRY_VERIFY(dialogue.isActiveWindow());
    }
    void cleanup()
    {
        ranger();
        retirerPointeur();
    }

    void depuisChaqueMode_data()
    {
        QTest::addColumn<int>("mode");
        QTest::newRow("Arborescence") << 0;
        QTest::newRow("Lexico, déjà coché") << 1;
        QTest::newRow("Pas à pas") << 2;
        QTest::newRow("Synthèse du code") << 3;
    }
    void depuisChaqueMode()
    {
        QFETCH(int, mode);
        // A lexical search done before, and an act shown in the panel.
        controle<QRadioButton>("optSearch(1)")->click();
        // Terms 1 and 3 are filled so that the later check of empty boxes proves the button
        // cleared them.
        terme(1)->setEditText("scanner");
        terme(3)->setEditText("thorax");
        controle<QPushButton>("BoutonRechercheLexico")->click();
        QCOMPARE(liste()->TexteCellule(0, 1), QStringLiteral("CCCC001"));
        controle<QRadioButton>(QStringLiteral("optSearch(%1)").arg(mode))->click();
        if (mode == 1) {
            liste()->setListIndex(0);
            emit liste()->Click();
            QVERIFY(controle("txtLibelleLong")->isVisible());
        }
        controle<QComboBox>("cboPhase")->setCurrentIndex(3);
        // Taken after the phase change, so that engine calls made by the set-up or by that change
        // stay out of the comparison.
        const qsizetype appels = ScriptedEngine::calls().size();

        QTest::mouseClick(tousLesActes(), Qt::LeftButton);

        for (const char *c : {"FrameArborescence", "FrameLexico", "FramePasaPas", "FrameSynthese"})
            QCOMPARE(controle(c)->isVisible(), QLatin1String(c) == QLatin1String("FrameLexico"));
        for (int k = 0; k < 4; ++k) {
            auto *option = controle<QRadioButton>(QStringLiteral("optSearch(%1)").arg(k));
            QCOMPARE(option->isChecked(), k == 1);
            QCOMPARE(option->font().bold(), k == 1);
        }
        for (int i = 1; i <= 3; ++i)
            QCOMPARE(terme(i)->currentText(), QString());
        // The focus may be held by the line edit inside the combo box rather than by the combo
        // itself, hence the ancestor test.
        QTRY_VERIFY(QApplication::focusWidget() && (QApplication::focusWidget() == terme(1) ||
                                                    terme(1)->isAncestorOf(QApplication::focusWidget())));
        // An act chosen before stays current: the panel goes on showing it.
        QCOMPARE(controle("txtLibelleLong")->isVisible(), !frmSelectCCAM::instance().CodeCCAMSelected().isEmpty());
        // The specialty's acts, in the engine's order, whatever the filters.
        QCOMPARE(ScriptedEngine::calls().mid(appels), QStringList{"ListeCodesParSpecialite_CCAM_K4(2)"});
        QCOMPARE(liste()->ListCount(), 2);
        QCOMPARE(liste()->TexteCellule(0, 0), QStringLiteral("Acte A11"));
        QCOMPARE(liste()->TexteCellule(1, 1), QStringLiteral("AAAA001"));
        QCOMPARE(pointeur->occupations, 1);
        QCOMPARE(pointeur->retours, 1);
        QVERIFY(services->boites.empty());

        // One of them validated.
        liste()->setListIndex(1);
        emit liste()->Click();
        controle<QPushButton>("cmdAnnuler(1)")->click();
        QCOMPARE(frmSelectCCAM::instance().CodeCCAMSelected(), code13("AAAA001"));
    }

    void rechercheLexicaleVideEnsuite()
    {
        tousLesActes()->click();
        QCOMPARE(liste()->ListCount(), 2);
        // The button has emptied the three terms, so this search has no criterion: the specialty's
        // acts are removed and one remark is shown.
        controle<QPushButton>("BoutonRechercheLexico")->click();
        QCOMPARE(liste()->ListCount(), 0);
        QCOMPARE(titres(), QStringList{"Remarque"});
    }

    // Read once per showing: a second click, even after a filter click,
    // lists the same acts with no engine call; the next showing reads again.
    void luUneFoisParAffichage()
    {
        const auto lectures = [] {
            return ScriptedEngine::calls().filter(QStringLiteral("ListeCodesParSpecialite_CCAM_K4")).size();
        };
        tousLesActes()->click();
        QCOMPARE(lectures(), 1);
        const QStringList premiers{liste()->TexteCellule(0, 1), liste()->TexteCellule(1, 1)};
        controle<QRadioButton>("optSearch(2)")->click();
        tousLesActes()->click();
        QCOMPARE(lectures(), 1);
        QCOMPARE(liste()->ListCount(), 2);
        QCOMPARE((QStringList{liste()->TexteCellule(0, 1), liste()->TexteCellule(1, 1)}), premiers);
        QCOMPARE(pointeur->occupations, 2);
        QCOMPARE(pointeur->retours, 2);
        // A filter click as before: the lexical search has no term, the list is emptied silently.
        controle<QComboBox>("cboPhase")->setCurrentIndex(2);
        QCOMPARE(liste()->ListCount(), 0);
        tousLesActes()->click();
        QCOMPARE(lectures(), 1);
        QCOMPARE(liste()->ListCount(), 2);
        ouvrir();
        tousLesActes()->click();
        QCOMPARE(lectures(), 2);
        QVERIFY(services->boites.empty());
    }

    void erreurDuMoteur()
    {
        // Same "2" as in init(), so this failure replaces the list scripted there.
        ScriptedEngine::setAnswer("ListeCodesParSpecialite_CCAM_K4", reponse(-2), "2");
        tousLesActes()->click();
        QCOMPARE(liste()->ListCount(), 0);
        QCOMPARE(titres(), QStringList{"Anomalie (ListeCodesParSpecialite_CCAM_K4)"});
        // One return for one busy pointer, on the failure path too.
        QCOMPARE(pointeur->occupations, 1);
        QCOMPARE(pointeur->retours, 1);
        QVERIFY(frmSelectCCAM::instance().isVisible());
    }
};

QTEST_MAIN(TestSpecialite)
#include "tst_specialite.moc"
