/*
 * Tests the about box against a scripted engine: a test sets the engine's version answer, shows
 * the box and reads its text fields by object name. The box is one shared instance that lives
 * through the whole run, while init() renews the engine script, the recorders and the locale
 * before a test and cleanup() drops the recorders after it. The loading checks use show() then
 * close(); the OK button is checked inside a real exec() through QuandModal.
 */
#include "APropos.h"
#include "AttenteModale.h"
#include "ModuleCCAM.h"
#include "PageWebEnregistree.h"
#include "ScriptedEngine.h"
#include "ServicesDeTest.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextDocumentFragment>
#include <QtTest>

#include <optional>

using ServicesDeTest::Boite;

class TestAPropos : public QObject {
    Q_OBJECT

private:
    APropos &apropos = APropos::instance();
    // Optional so that init() can build a fresh recorder for a test and cleanup() can destroy it,
    // although the test object itself lives for the whole run.
    std::optional<ServicesDeTest::Installation> services;
    std::optional<PageWebEnregistree> pageWeb;

    QString champ(const char *nom) { return apropos.findChild<QLineEdit *>(QString::fromLatin1(nom))->text(); }
    QLabel *lien() { return apropos.findChild<QLabel *>(QStringLiteral("lblLienSiteCCAM")); }

    void repondreVersion(int32_t resultat, const QString &version, const QString &date)
    {
        ScriptedEngine::Answer reponse;
        reponse.result = resultat;
        reponse.outputs = {version, date};
        ScriptedEngine::setAnswer(QStringLiteral("Version_CCAM_K4"), reponse);
    }
    // Closing at once makes the next show() a new display, so two calls give two loads without
    // entering a modal loop.
    void afficherPuisFermer()
    {
        apropos.show();
        apropos.close();
    }

private slots:
    void init()
    {
        ScriptedEngine::reset();
        services.emplace();
        pageWeb.emplace();
        // Set again here because the data rows change the default locale, which is global to the
        // process.
        QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
        ModuleCCAM::gGrilleTarifaire = QStringLiteral("1");
    }
    void cleanup()
    {
        // The box is hidden while both recorders are still installed; they then go in the reverse
        // order of their creation.
        apropos.hide();
        pageWeb.reset();
        services.reset();
    }

    // 20240209 becomes 09/02/2024 or 2/9/24 with the locale. 2024-02-09 has ten characters and
    // 20241341 has month 13, so both must come out unchanged.
    void chargementAChaqueAffichage_data()
    {
        QTest::addColumn<QLocale>("langue");
        QTest::addColumn<QString>("dateMoteur");
        QTest::addColumn<QString>("dateAffichee");
        const QLocale fr(QLocale::French, QLocale::France), us(QLocale::English, QLocale::UnitedStates);
        QTest::newRow("format court français") << fr << "20240209" << "09/02/2024";
        QTest::newRow("format court américain") << us << "20240209" << "2/9/24";
        QTest::newRow("fin d'année") << fr << "20231231" << "31/12/2023";
        QTest::newRow("date vide") << fr << "" << "";
        QTest::newRow("pas huit chiffres : montrée telle quelle") << fr << "2024-02-09" << "2024-02-09";
        QTest::newRow("date impossible : montrée telle quelle") << fr << "20241341" << "20241341";
    }
    void chargementAChaqueAffichage()
    {
        QFETCH(QLocale, langue);
        QFETCH(QString, dateMoteur);
        QFETCH(QString, dateAffichee);
        QLocale::setDefault(langue);

        // The first display loads other values for the three fields, so the second one passes only
        // if it asks the engine and reads the global again. Results 0 and 1 both count as success.
        repondreVersion(0, QStringLiteral("ancienne"), QStringLiteral("19991231"));
        ModuleCCAM::gGrilleTarifaire = QStringLiteral("16");
        afficherPuisFermer();

        repondreVersion(1, QStringLiteral("75.00"), dateMoteur);
        ModuleCCAM::gGrilleTarifaire = QStringLiteral("3");
        afficherPuisFermer();

        QCOMPARE(ScriptedEngine::callNames(),
                 QStringList({QStringLiteral("Version_CCAM_K4"), QStringLiteral("Version_CCAM_K4")}));
        QCOMPARE(champ("VersionTXT"), QStringLiteral("75.00"));
        QCOMPARE(champ("DateTXT"), dateAffichee);
        QCOMPARE(champ("tXtGrille"), QStringLiteral("3"));
        QVERIFY(services->boites.empty());
    }

    void versionEnEchec()
    {
        // A successful load first: a failure must not leave its values behind.
        repondreVersion(0, QStringLiteral("75.00"), QStringLiteral("20240209"));
        afficherPuisFermer();
        QCOMPARE(champ("VersionTXT"), QStringLiteral("75.00"));

        // The engine fills the outputs and fails anyway: nothing of them is shown.
        repondreVersion(-7, QStringLiteral("76.00"), QStringLiteral("20250101"));
        ScriptedEngine::setLastError("Base CCAM illisible");
        ModuleCCAM::gGrilleTarifaire = QStringLiteral("9");
        afficherPuisFermer();

        // The negative result gives one critical box: the number, a line break, then the engine's
        // last error.
        const std::vector<Boite> attendues = {
            {ServiceMessages::Icone::Critique, QStringLiteral("Anomalie ()"),
             QStringLiteral("Anomalie n°-7\r\nBase CCAM illisible")}};
        QCOMPARE(services->boites, attendues);
        QCOMPARE(champ("VersionTXT"), QString());
        QCOMPARE(champ("DateTXT"), QString());
        // The grid comes from the global, not from the engine, so it is updated even when the call
        // fails.
        QCOMPARE(champ("tXtGrille"), QStringLiteral("9"));
    }

    void grilleVide()
    {
        ModuleCCAM::gGrilleTarifaire = QStringLiteral("16");
        afficherPuisFermer();
        ModuleCCAM::gGrilleTarifaire.clear();
        afficherPuisFermer();
        QCOMPARE(champ("tXtGrille"), QString());
    }

    void lienOuvreLaPageDeReference()
    {
        QVERIFY(lien());
        QCOMPARE(APropos::AdresseSiteCCAM(), QStringLiteral(CCAM_REFERENCE_URL));
        // The words as they stand; only a line break may have been put before the address.
        QCOMPARE(QTextDocumentFragment::fromHtml(lien()->text()).toPlainText().remove(QLatin1Char('\n')),
                 QStringLiteral("Consultez le sîte Web de la CCAM : " CCAM_REFERENCE_URL));
        apropos.show();
        QVERIFY(QTest::qWaitForWindowExposed(&apropos));
        // With no position given, mouseClick aims at the centre of the label, so the link has to
        // cover that point.
        QTest::mouseClick(lien(), Qt::RightButton);
        QVERIFY(pageWeb->adresses.isEmpty());
        QTest::mouseClick(lien(), Qt::LeftButton);
        QCOMPARE(pageWeb->adresses, QStringList{QStringLiteral(CCAM_REFERENCE_URL)});
        // Opening the page reports nothing and leaves the box open.
        QVERIFY(services->boites.empty());
        QVERIFY(apropos.isVisible());
    }

    void okFermeLaBoiteModale()
    {
        repondreVersion(0, QStringLiteral("75.00"), QStringLiteral("20240209"));
        QString versionVue;
        // The field is read from inside exec(), while the box is open. The lambda holds references
        // to locals, which stay alive until exec() returns.
        auto suivi = QuandModal(&apropos, [&] {
            versionVue = champ("VersionTXT");
            QTest::mouseClick(apropos.findChild<QPushButton *>(QStringLiteral("cmdOK")), Qt::LeftButton);
        });
        apropos.exec();
        QVERIFY(suivi->actionFaite);
        QVERIFY(!suivi->fermeParDelai);
        QCOMPARE(versionVue, QStringLiteral("75.00"));
        QVERIFY(!apropos.isVisible());
    }
};

QTEST_MAIN(TestAPropos)
#include "tst_APropos.moc"
