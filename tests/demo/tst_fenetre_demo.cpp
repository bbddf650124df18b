/*
 * Drives the demo window with simulated typing and clicks, and checks both ends: the calls the
 * scripted engine recorded and the text the window shows. Each test starts with a reset engine
 * whose connection succeeds and with newly installed test services, which collect message boxes in
 * a list. Answers must be scripted before the click that uses them. Widgets are found by object
 * name, so renaming one in the window breaks these tests.
 */
#include "FenetreDemo.h"
#include "ScriptedEngine.h"
#include "ServicesDeTest.h"
#include "ctlCCAM_K4.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

#include <optional>

// The demo window against the scripted engine: what the editors hold reaches
// the control, and what the control holds after a call is what is shown.
class TestFenetreDemo : public QObject {
    Q_OBJECT

private:
    // Optional so that init can build a new installation for each test and cleanup can destroy it
    // at a chosen moment.
    std::optional<ServicesDeTest::Installation> services;

    // Reads the displayed table, not the control: column 0 holds the name, column 1 the value. The
    // "<absente>" marker keeps a missing row distinct from a property whose value is empty.
    static QString valeur(FenetreDemo &fenetre, const QString &propriete)
    {
        auto *table = fenetre.findChild<QTableWidget *>(QStringLiteral("tblProprietes"));
        for (int i = 0; i < table->rowCount(); ++i) {
            if (table->item(i, 0)->text() == propriete)
                return table->item(i, 1)->text();
        }
        return QStringLiteral("<absente>");
    }
    // The button for a method is named "cmd" followed by the method name, so
    // GetLibelleLongCodeCCAM is reached through cmdGetLibelleLongCodeCCAM.
    static void cliquer(FenetreDemo &fenetre, const QString &methode)
    {
        QTest::mouseClick(fenetre.findChild<QPushButton *>(QStringLiteral("cmd") + methode), Qt::LeftButton);
    }
    static void saisir(FenetreDemo &fenetre, const char *editeur, const QString &texte)
    {
        auto *ligne = fenetre.findChild<QLineEdit *>(QString::fromLatin1(editeur));
        // Cleared first because keyClicks types into the existing text instead of replacing it.
        ligne->clear();
        QTest::keyClicks(ligne, texte);
    }
    static QString resultat(FenetreDemo &fenetre)
    {
        return fenetre.findChild<QPlainTextEdit *>(QStringLiteral("txtResultat"))->toPlainText();
    }

private slots:
    void init()
    {
        ScriptedEngine::reset();
        ScriptedEngine::Answer ouverte;
        // The methods clicked below open a connection before their own engine call, so every test
        // needs this answer.
        ouverte.result = 1;
        ScriptedEngine::setAnswer(QStringLiteral("Connection_CCAM_K4"), ouverte);
        services.emplace();
    }
    // Runs after the test function has returned, even on a failed check, so the local window is
    // destroyed before the services it used.
    void cleanup() { services.reset(); }

    void unBoutonParMethodeEtLesQuatorzeProprietes()
    {
        FenetreDemo fenetre(QStringLiteral("/base/SESAM.ini"));
        for (const QString &methode : FenetreDemo::Methodes())
            QVERIFY2(fenetre.findChild<QPushButton *>(QStringLiteral("cmd") + methode), qPrintable(methode));
        // The loop above would also pass on a shorter list, so the count is pinned separately.
        QCOMPARE(FenetreDemo::Methodes().size(), 9);
        auto *table = fenetre.findChild<QTableWidget *>(QStringLiteral("tblProprietes"));
        QCOMPARE(table->rowCount(), 14);
        // Every row names a property the control really has.
        for (int i = 0; i < table->rowCount(); ++i) {
            const QByteArray nom = table->item(i, 0)->text().toLatin1();
            // indexOfProperty gives -1 for an unknown name. The QByteArray is kept in a variable
            // so that constData stays valid for both uses.
            QVERIFY2(fenetre.controle().metaObject()->indexOfProperty(nom.constData()) >= 0, nom.constData());
        }
    }

    void lesEditeursVontAuControleEtLeResultatSAffiche()
    {
        FenetreDemo fenetre(QStringLiteral("/base/SESAM.ini"));
        saisir(fenetre, "CodeCCAMSelected", QStringLiteral("AAFA001"));
        saisir(fenetre, "DateReference", QStringLiteral("20240301"));
        ScriptedEngine::Answer regroupement;
        regroupement.result = 1;
        // The blanks around " ADC " and the null third field must both disappear: the text
        // expected below is "ADC|Acte de chirurgie", with no trailing bar.
        regroupement.records = {{QStringLiteral(" ADC "), QStringLiteral("Acte de chirurgie"), QString()}};
        ScriptedEngine::setAnswer(QStringLiteral("GetCodeRegroupement_CCAM_K4"), regroupement);

        cliquer(fenetre, QStringLiteral("GetCodeRegroupementActeCCAM"));

        // Comparing the whole list checks the arguments, the order and the absence of extra calls.
        // The typed code and date appear in the middle call, the constructor's path in the first,
        // and the connection is closed last.
        QCOMPARE(ScriptedEngine::calls(),
                 QStringList({QStringLiteral("Connection_CCAM_K4(0|1|0|/base/SESAM.ini)"),
                              QStringLiteral("GetCodeRegroupement_CCAM_K4(AAFA001|1|20240301)"),
                              QStringLiteral("DeConnection_CCAM_K4()")}));
        QCOMPARE(resultat(fenetre), QStringLiteral("GetCodeRegroupementActeCCAM : « ADC|Acte de chirurgie »"));
        QCOMPARE(valeur(fenetre, QStringLiteral("CodeCCAMSelected")), QStringLiteral("AAFA001"));
        QCOMPARE(valeur(fenetre, QStringLiteral("DateReference")), QStringLiteral("20240301"));
        QCOMPARE(valeur(fenetre, QStringLiteral("CheminSESAMIni")), QStringLiteral("/base/SESAM.ini"));
        // Nothing was typed for this property, so it must still show the window's default.
        QCOMPARE(valeur(fenetre, QStringLiteral("GrilleTarifaire")), FenetreDemo::GrilleParDefaut());
        QVERIFY(services->boites.empty());
    }

    // The engine's own error box comes from the component; the window then
    // shows the empty result the method returned.
    void uneErreurDuMoteurLaisseLeResultatVide()
    {
        FenetreDemo fenetre(QStringLiteral("/base/SESAM.ini"));
        saisir(fenetre, "CodeCCAMSelected", QStringLiteral("AAFA001"));
        ScriptedEngine::Answer echec;
        // Only this call fails; the connection scripted in init still succeeds, so the box comes
        // from the method itself.
        echec.result = -4;
        ScriptedEngine::setAnswer(QStringLiteral("LibelleLong_CCAM_K4"), echec);
        ScriptedEngine::setLastError("Acte illisible");

        cliquer(fenetre, QStringLiteral("GetLibelleLongCodeCCAM"));

        // QCOMPARE leaves the test on a mismatch, so the count must be checked before boites[0] is
        // read.
        QCOMPARE(services->boites.size(), size_t(1));
        QCOMPARE(services->boites[0].titre, QStringLiteral("Anomalie (LibelleLong_CCAM)"));
        QCOMPARE(resultat(fenetre), QStringLiteral("GetLibelleLongCodeCCAM : « » (texte vide)"));
    }
};

QTEST_MAIN(TestFenetreDemo)
#include "tst_fenetre_demo.moc"
