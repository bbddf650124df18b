// Start end to end on our engine: the sample database, then the whole real
// CCAM when it was built. The host names an act; the tree opens on it; the
// user validates; the host reads the properties back.

#include "../selection_dialog/PiloteDialogue.h"
#include "ServicesDeTest.h"
#include "ctlCCAM_K4.h"
#include "frmSelectCCAM.h"

#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

// The same scenario runs on two databases, and what the dialog shows is kept in locals to be
// compared with the control's properties once Start has returned.
class TestStartMoteur : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::French, QLocale::France)); }

    void choisirUnActe_data()
    {
        QTest::addColumn<QString>("base");
        QTest::newRow("échantillon") << "sample";
        QTest::newRow("CCAM complète") << "real";
    }
    void choisirUnActe()
    {
        QFETCH(QString, base);
        const QString ini = qEnvironmentVariable("CCAM_BUILD_DIR") + "/" + base + "/SESAM.ini";
        // The sample database is required, so its absence is a failure. The complete one is
        // optional and its absence only skips the row.
        if (!QFileInfo::exists(ini)) {
            if (base == "real")
                QSKIP(qPrintable("CCAM complète absente (" + ini + ") : ../shared/data n'a pas été importé"));
            QFAIL(qPrintable("base d'échantillon introuvable : " + ini));
        }
        // Fixes today at 1 June 2025. The host sets no reference date, so this is the date the
        // price is shown for.
        ServicesDeTest::Installation services(QDate(2025, 6, 1));
        ctlCCAM_K4 controle;
        controle.setCheminSESAMIni(ini);
        controle.setCodeCCAMSelected("aafa007");
        controle.setGrilleTarifaire("9");
        controle.setSpecialitePraticien(10);

        QString courant, prix, libelleLong, titreSpecialite;
        QStringList ouverts;
        PiloteDialogue pilote("frmSelectCCAM", [&](QDialog &dialogue) {
            auto *tree = dialogue.findChild<QTreeWidget *>("treCCAM");
            QTreeWidgetItem *acte = tree->currentItem();
            QVERIFY(acte);
            courant = acte->data(0, Qt::UserRole).toString();
            // Climbs from the act to the top of the tree and notes the state of each ancestor; the
            // act itself is left out.
            for (QTreeWidgetItem *p = acte->parent(); p; p = p->parent())
                ouverts << (p->isExpanded() ? "ouvert" : "fermé");
            libelleLong = dialogue.findChild<QPlainTextEdit *>("txtLibelleLong")->toPlainText();
            prix = dialogue.findChild<QLabel *>("LblLibellePrix")->text();
            titreSpecialite = dialogue.findChild<QGroupBox *>("fraRestrictionSpecialite")->title();
            // All readings are taken above, before this click ends the dialog.
            dialogue.findChild<QPushButton *>("cmdAnnuler(1)")->click();
        });
        controle.Start();
        QCOMPARE(pilote.fois(), 1);

        // The tree item's data is not the bare code: a letter B stands before it, whereas the
        // control gives back AAFA007 alone.
        QCOMPARE(courant.trimmed(), QStringLiteral("BAAFA007"));
        // An act without a parent would give an empty list, and the comparison below would then
        // pass on nothing.
        QVERIFY(!ouverts.isEmpty());
        QCOMPARE(ouverts, QStringList(ouverts.size(), "ouvert"));
        QVERIFY(libelleLong.contains("épileptogène"));
        QVERIFY2(prix.endsWith(" € Au 01/06/2025"), qPrintable(prix));
        // Both forms are accepted, as the title may be empty for this speciality.
        QVERIFY(titreSpecialite.isEmpty() || titreSpecialite.startsWith("Spécialité : "));

        QCOMPARE(controle.CodeCCAMSelected().trimmed(), QStringLiteral("AAFA007"));
        QCOMPARE(controle.LibelleCourtCodeCCAM(), QStringLiteral("excision 1zone épileptogène craniot."));
        QVERIFY(controle.LibelleLongCodeCCAM().startsWith("Excision"));
        // Codes and labels are joined with bars, so three bars mean at least two modifiers, as in
        // "A|Âge|F|Férié".
        QVERIFY(controle.Modificateurs().count('|') >= 3);
        // The data may list no modifier per act; the lookup method must agree.
        QCOMPARE(controle.ModificateursActivite1(), controle.GetModificateursActeCCAM());
        // The price the panel showed, and the grouping with its label.
        QVERIFY(!controle.PrixBaseCCAM().isEmpty());
        QVERIFY(prix.startsWith(controle.PrixBaseCCAM() + " € Au "));
        // The decimal comma comes with the French format, so a price with a point fails here.
        QVERIFY(controle.PrixBaseCCAM().contains(','));
        QCOMPARE(controle.RegroupementCCAM(), QStringLiteral("ADC:Actes de chirurgie"));
        QVERIFY2(services.boites.empty(), qPrintable(services.boites.empty() ? "" : services.boites[0].texte));
    }
};

QTEST_MAIN(TestStartMoteur)
#include "tst_start_moteur.moc"
