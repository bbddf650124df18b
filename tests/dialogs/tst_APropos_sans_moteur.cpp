#include "APropos.h"
#include "ServicesDeTest.h"
#include "ccam_K4.h"

#include <QLineEdit>
#include <QtTest>

// No engine library at all: the about box reports it in one box and opens
// empty, instead of letting the error escape through the event loop.
class TestAProposSansMoteur : public QObject {
    Q_OBJECT

private slots:
    void ouvreVideAvecUneBoite()
    {
        ServicesDeTest::Installation services;
        APropos &apropos = APropos::instance();
        apropos.show();
        QVERIFY(apropos.isVisible());
        QCOMPARE(services.boites.size(), size_t(1));
        QCOMPARE(services.boites[0].icone, ServiceMessages::Icone::Critique);
        QCOMPARE(services.boites[0].titre, QStringLiteral("Anomalie ()"));
        QVERIFY2(services.boites[0].texte.contains(QStringLiteral(CCAM_K4_LIBRARY_NAME)),
                 qPrintable(services.boites[0].texte));
        QCOMPARE(apropos.findChild<QLineEdit *>(QStringLiteral("VersionTXT"))->text(), QString());
        QCOMPARE(apropos.findChild<QLineEdit *>(QStringLiteral("DateTXT"))->text(), QString());
        apropos.close();
    }
};

QTEST_MAIN(TestAProposSansMoteur)
#include "tst_APropos_sans_moteur.moc"
