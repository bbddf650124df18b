// An engine without the action dictionary: the picker closes with nothing
// chosen and its caller gets the automation error.

#include "AutomationError.h"
#include "FixtureSelecteurs.h"
#include "PiloteDialogue.h"
#include "frmSelectAction.h"

#include <QApplication>

class TestSansDico : public QObject, FixtureSelecteurs::Banc {
    Q_OBJECT

private slots:
    void init() { preparer(); }

    void erreurDAutomationAuChargement()
    {
        frmSelectAction &dialogue = frmSelectAction::instance();
        dialogue.LetCodeAction(QStringLiteral("A"));
        dialogue.LetLibeAction(QStringLiteral("Agrandir (A)"));
        // Closes the dialog if it stays open, so that the test cannot hang.
        PiloteDialogue garde("frmSelectAction", [](QDialog &) {});
        int code = 0;
        try {
            dialogue.exec();
        } catch (const AutomationError &e) {
            code = e.code();
        }
        QCOMPARE(code, int(AutomationError::PointEntreeIntrouvable));
        QCOMPARE(garde.fois(), 0);
        QVERIFY(!dialogue.isVisible());
        QCOMPARE(dialogue.GetCodeAction(), QString());
        QCOMPARE(dialogue.GetLibeAction(), QString());
        QVERIFY(services->boites.empty());
    }
};

QTEST_MAIN(TestSansDico)
#include "tst_sans_dico.moc"
