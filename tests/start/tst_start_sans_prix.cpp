// Start on an engine without the price entry points: the dialog shows no
// price and says nothing, but Start itself needs the price and so ends with
// the automation error of a missing entry point, the engine closed.

#include "../selection_dialog/FixtureSelection.h"
#include "../selection_dialog/PiloteDialogue.h"
#include "ctlCCAM_K4.h"

#include <QPushButton>

using namespace Fixture;

class TestStartSansPrix : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::French, QLocale::France)); }

    void erreurDAutomatisation()
    {
        ServicesDeTest::Installation services;
        ScriptedEngine::reset();
        classification();
        ScriptedEngine::setAnswer("Connection_CCAM_K4", reponse(1));
        ScriptedEngine::setAnswer("ArborescenceCode_CCAM_K4", reponse(1, {"12|10"}));
        ctlCCAM_K4 hote;
        hote.setCodeCCAMSelected("AAAA001");

        PiloteDialogue pilote("frmSelectCCAM", [](QDialog &) {
            QVERIFY(!controle("LblLibellePrix")->isVisible());
            controle<QPushButton>("cmdAnnuler(1)")->click();
        });
        int32_t code = 0;
        try {
            hote.Start();
        } catch (const AutomationError &e) {
            code = e.code();
        }
        QCOMPARE(pilote.fois(), 1);
        QCOMPARE(code, int32_t(AutomationError::PointEntreeIntrouvable));
        QVERIFY(services.boites.empty());
        QCOMPARE(ScriptedEngine::callNames().last(), QStringLiteral("DeConnection_CCAM_K4"));
        QCOMPARE(hote.CodeCCAMSelected(), code13("AAAA001"));
    }
};

QTEST_MAIN(TestStartSansPrix)
#include "tst_start_sans_prix.moc"
