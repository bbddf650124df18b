// An engine without DicoAction_CCAM_K4 and ListeCodesParSpecialite_CCAM_K4:
// the automation error closes the picker and the selection dialog with no act.

#include "FixtureSelection.h"
#include "PiloteDialogue.h"

#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

using namespace Fixture;

class TestIncomplet : public QObject, Banc {
    Q_OBJECT

    Pointeur *pointeur = nullptr;

    // Shows the dialog modally, runs `geste` inside it; returns the code of
    // the automation error the dialog kept (0 for none).
    int32_t executer(const std::function<void()> &geste)
    {
        frmSelectCCAM &dialogue = frmSelectCCAM::instance();
        dialogue.hide();
        PiloteDialogue pilote("frmSelectCCAM", [&](QDialog &d) {
            geste();
            // The dialog closes itself, before the pilot would.
            QTRY_VERIFY(!d.isVisible());
        });
        dialogue.exec();
        if (pilote.fois() != 1)
            return -1;
        return dialogue.ErreurAutomation() ? dialogue.ErreurAutomation()->code() : 0;
    }

private slots:
    void init()
    {
        preparer();
        pointeur = installerPointeur();
        module(0, code13("AAAA001"));
        ModuleCCAM::gTypeSpecialite = 1;
        ModuleCCAM::gSpecialite = 2;
        ScriptedEngine::setAnswer("ArborescenceCode_CCAM_K4", reponse(1, {"12|10"}));
    }
    void cleanup()
    {
        ranger();
        retirerPointeur();
    }

    void selecteurDesActions()
    {
        const int32_t code = executer([] {
            controle<QRadioButton>("optSearch(3)")->click();
            controle<QToolButton>("RechercheeApprofondieAction(0)")->click();
        });
        QCOMPARE(code, int32_t(AutomationError::PointEntreeIntrouvable));
        QCOMPARE(frmSelectCCAM::instance().CodeCCAMSelected(), QString());
        QVERIFY(!QApplication::activeModalWidget());
    }

    void tousLesActesDeLaSpecialite()
    {
        const int32_t code = executer([] { controle<QPushButton>("cmdSearchCCAMParSpecialite")->click(); });
        QCOMPARE(code, int32_t(AutomationError::PointEntreeIntrouvable));
        QCOMPARE(frmSelectCCAM::instance().CodeCCAMSelected(), QString());
        // The busy pointer came back although the filler threw.
        QCOMPARE(pointeur->occupations, pointeur->retours);
        QVERIFY(pointeur->occupations >= 1);
    }
};

QTEST_MAIN(TestIncomplet)
#include "tst_incomplet.moc"
