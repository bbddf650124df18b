// Validating or cancelling the chosen act, and the other ways of closing.

#include "FixtureSelection.h"

#include <QPushButton>

using namespace Fixture;

// Closes the dialog by its two buttons, by Escape and by the window's close box, and checks which
// act the caller can then read. ouvrirSur() opens the dialog with or without an act, then resets
// the scripted engine, so answers for the SRT test must be scripted after it. A refusal leaves the
// dialog open with an empty code, while a closing without validation empties the code and ends in
// Rejected.
class TestValidation : public QObject, Banc {
    Q_OBJECT

    // Opens the dialog with AAAA002 chosen (or no act).
    frmSelectCCAM &ouvrirSur(int useSrt, bool avecActe)
    {
        module(useSrt, code13(avecActe ? "AAAA002" : ""));
        ScriptedEngine::setAnswer("ArborescenceCode_CCAM_K4", reponse(avecActe ? 1 : 0, {"12|10"}));
        frmSelectCCAM &dialogue = ouvrir();
        // Drops the calls made while opening, so that appelsDe() counts only those a button
        // causes. The tree is scripted again straight after, for the tests that go on to click in
        // it.
        ScriptedEngine::reset();
        classification();
        return dialogue;
    }

    QStringList textes() const
    {
        QStringList t;
        for (const auto &b : services->boites) {
            t << b.texte;
            // A box with the wrong title or icon adds a second entry, so comparing the texts alone
            // is enough to catch it.
            if (b.titre != "Remarque" || b.icone != ServiceMessages::Icone::Exclamation)
                t << "(boîte inattendue : " + b.titre + ")";
        }
        return t;
    }

private slots:
    void init() { preparer(); }
    void cleanup() { ranger(); }

    void boutons_data()
    {
        QTest::addColumn<int>("useSrt");
        QTest::addColumn<bool>("avecActe");
        QTest::addColumn<int>("bouton");
        QTest::addColumn<int>("srt");
        QTest::addColumn<bool>("ferme");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QStringList>("boites");
        QTest::addColumn<int>("appelsSrt");
        const QString acte = code13("AAAA002");
        const QString aucun = "Aucun acte n'a été sélectionné...";
        // Button 0 cancels and button 1 validates. The SRT test is called only when the
        // restriction is on and an act is chosen, hence 0 calls in the first three rows.
        QTest::newRow("annuler un acte choisi") << 0 << true << 0 << 1 << true << "" << QStringList{} << 0;
        QTest::newRow("aucun acte") << 1 << false << 1 << 1 << false << "" << QStringList{aucun} << 0;
        QTest::newRow("sans restriction SRT") << 0 << true << 1 << 0 << true << acte << QStringList{} << 0;
        QTest::newRow("acte SRT") << 1 << true << 1 << 1 << true << acte << QStringList{} << 1;
        // A negative result means that the test itself failed, and the act is then accepted; only
        // 0 refuses it.
        QTest::newRow("échec du test SRT") << 1 << true << 1 << -4 << true << acte << QStringList{} << 1;
        QTest::newRow("acte non SRT refusé")
            << 1 << true << 1 << 0 << false << ""
            << QStringList{"La sélection des actes est limitée aux SRT ; Impossible de valider l'acte sélectionné..."}
            << 1;
    }
    void boutons()
    {
        QFETCH(int, useSrt);
        QFETCH(bool, avecActe);
        QFETCH(int, bouton);
        QFETCH(int, srt);
        frmSelectCCAM &dialogue = ouvrirSur(useSrt, avecActe);
        ScriptedEngine::setAnswer("IsSRT_CCAM_K4", reponse(srt));
        controle<QPushButton>(QStringLiteral("cmdAnnuler(%1)").arg(bouton))->click();
        QFETCH(bool, ferme);
        QCOMPARE(dialogue.isVisible(), !ferme);
        // QTEST compares with the column of that name in the current row, so these columns need no
        // QFETCH.
        QTEST(dialogue.CodeCCAMSelected(), "code");
        QTEST(textes(), "boites");
        QTEST(int(appelsDe("IsSRT_CCAM_K4").size()), "appelsSrt");
    }

    void refusPuisNouvelEssai()
    {
        frmSelectCCAM &dialogue = ouvrirSur(1, true);
        ScriptedEngine::setAnswer("IsSRT_CCAM_K4", reponse(0));
        auto *selectionner = controle<QPushButton>("cmdAnnuler(1)");
        selectionner->click();
        // The first refusal emptied the code, so the second click finds no act and gives the other
        // message.
        selectionner->click();
        QCOMPARE(textes().size(), 2);
        QCOMPARE(textes()[1], QStringLiteral("Aucun acte n'a été sélectionné..."));
        // The refused act's node stays selected and shown until the next click.
        QCOMPARE(arbre()->currentItem(), noeud("B" + code13("AAAA002")));
        QVERIFY(controle("txtLibelleLong")->isVisible());
        // Another act can then be chosen and validated.
        ScriptedEngine::setAnswer("IsSRT_CCAM_K4", reponse(1), code13("AAAA001"));
        cliquer(noeud("B" + code13("AAAA001")));
        selectionner->click();
        QVERIFY(!dialogue.isVisible());
        QCOMPARE(dialogue.CodeCCAMSelected(), code13("AAAA001"));
    }

    void fermerSansBouton_data()
    {
        QTest::addColumn<bool>("echap");
        QTest::newRow("touche Échap") << true;
        QTest::newRow("case de fermeture") << false;
    }
    void fermerSansBouton()
    {
        // Never validated, so the caller must not receive the act.
        QFETCH(bool, echap);
        frmSelectCCAM &dialogue = ouvrirSur(0, true);
        QCOMPARE(dialogue.CodeCCAMSelected(), code13("AAAA002"));
        if (echap)
            QTest::keyClick(&dialogue, Qt::Key_Escape);
        else
            QVERIFY(dialogue.close());
        QVERIFY(!dialogue.isVisible());
        // Both ways out must end like a cancel, for callers that look at the result rather than
        // the code.
        QCOMPARE(dialogue.result(), int(QDialog::Rejected));
        QCOMPARE(dialogue.CodeCCAMSelected(), QString());
        QVERIFY(services->boites.empty());
    }
};

QTEST_MAIN(TestValidation)
#include "tst_validation.moc"
