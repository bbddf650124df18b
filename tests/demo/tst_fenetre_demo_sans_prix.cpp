/*
 * Checks that a price method failing with automation error 453 is reported in one critical box and
 * in the result pane, and that the same window can then run another method. The connection and the
 * label answer are scripted before the window is built. The second click depends on the state left
 * by the first, so the order of steps matters.
 */
#include "FenetreDemo.h"
#include "ScriptedEngine.h"
#include "ServicesDeTest.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

// An engine without the price entry points: a price method ends on an
// automation error, which the window shows in a box and survives.
class TestFenetreDemoSansPrix : public QObject {
    Q_OBJECT

private slots:
    void erreurAutomationDansUneBoite()
    {
        // Declared before the window, so it is destroyed after it.
        ServicesDeTest::Installation services;
        ScriptedEngine::reset();
        ScriptedEngine::Answer ouverte;
        ouverte.result = 1;
        ScriptedEngine::setAnswer(QStringLiteral("Connection_CCAM_K4"), ouverte);
        ScriptedEngine::Answer libelle;
        libelle.result = 1;
        libelle.outputs = {QStringLiteral("Libellé court")};
        ScriptedEngine::setAnswer(QStringLiteral("Libelle_CCAM_K4"), libelle);

        FenetreDemo fenetre(QStringLiteral("/base/SESAM.ini"));
        auto *code = fenetre.findChild<QLineEdit *>(QStringLiteral("CodeCCAMSelected"));
        QTest::keyClicks(code, QStringLiteral("AAFA001"));
        auto *resultat = fenetre.findChild<QPlainTextEdit *>(QStringLiteral("txtResultat"));

        QTest::mouseClick(fenetre.findChild<QPushButton *>(QStringLiteral("cmdGetLPrixCodeCCAM")), Qt::LeftButton);
        QCOMPARE(services.boites.size(), size_t(1));
        QCOMPARE(services.boites[0].icone, ServiceMessages::Icone::Critique);
        QCOMPARE(services.boites[0].titre, QStringLiteral("Erreur d'automation"));
        // Only the start of the message and the name of the entry point are fixed; the wording
        // between them may vary.
        QVERIFY2(services.boites[0].texte.startsWith(QStringLiteral("GetLPrixCodeCCAM : erreur n°453, "))
                     && services.boites[0].texte.contains(QStringLiteral("GetPrixUnitaireActeSupplement_CCAM_K4")),
                 qPrintable(services.boites[0].texte));
        // The result pane names the error too, so it cannot be mistaken for an empty result.
        QCOMPARE(resultat->toPlainText(), QStringLiteral("GetLPrixCodeCCAM : (erreur d'automation n°453)"));

        // The window goes on: the next method works.
        QTest::mouseClick(fenetre.findChild<QPushButton *>(QStringLiteral("cmdGetLibelleCodeCCAM")), Qt::LeftButton);
        QCOMPARE(resultat->toPlainText(), QStringLiteral("GetLibelleCodeCCAM : « Libellé court »"));
        // Still one box, the one from the price method: the successful call added none.
        QCOMPARE(services.boites.size(), size_t(1));
    }
};

QTEST_MAIN(TestFenetreDemoSansPrix)
#include "tst_fenetre_demo_sans_prix.moc"
