// An engine without the price entry points: the panel shows no price and no
// grouping, reports nothing, and stops asking.

#include "FixtureSelection.h"
#include "RecherchesDetailActe.h"

#include <QLabel>
#include <QPlainTextEdit>

using namespace Fixture;

class TestSansPrix : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::French, QLocale::France)); }

    void pasDePrixNiDeMessage()
    {
        ServicesDeTest::Installation services;
        ScriptedEngine::reset();
        classification();
        module(0, code13("AAAA001"));
        ScriptedEngine::setAnswer("ArborescenceCode_CCAM_K4", reponse(1, {"12|10"}));
        ScriptedEngine::setAnswer("LibelleLong_CCAM_K4", reponse(1, {"Libellé long"}));
        ScriptedEngine::setAnswer("Note_CCAM_K4", reponse(1, {"Note"}));
        frmSelectCCAM &dialogue = ouvrir();

        QCOMPARE(dialogue.CodeCCAMSelected(), code13("AAAA001"));
        QVERIFY(controle("txtLibelleLong")->isVisible());
        QVERIFY(controle("txtNote")->isVisible());
        QVERIFY(!controle("LblLibellePrix")->isVisible());
        QVERIFY(!controle("LblLibelleRegroupement")->isVisible());
        QVERIFY(!ModuleCCAM::gPrixDisponibles);
        QVERIFY(services.boites.empty());

        // The next act: same, without a word.
        cliquer(noeud("B" + code13("AAAA002")));
        QCOMPARE(dialogue.CodeCCAMSelected(), code13("AAAA002"));
        QVERIFY(!controle("LblLibellePrix")->isVisible());
        QVERIFY(services.boites.empty());

        // Straight calls of the lookups after prices were found missing.
        ModuleCCAM::gPrixDisponibles = true;
        QCOMPARE(CodeRegroupementActe(code13("AAAA002"), "20240315"), QString());
        QVERIFY(!ModuleCCAM::gPrixDisponibles);
        dialogue.hide();
    }
};

QTEST_MAIN(TestSansPrix)
#include "tst_sans_prix.moc"
