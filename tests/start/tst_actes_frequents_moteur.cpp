// The practitioner's acts end to end on the whole real CCAM (skipped where it
// was not imported): three acts validated through Start in one process, then,
// in this one, Start with no act opens on them in their order, and Down then
// Enter hands back the first. The store is the default place of a temporary
// XDG_DATA_HOME.

#include "../selection_dialog/PiloteDialogue.h"
#include "ListeResultatsCCAM.h"
#include "ServicesDeTest.h"
#include "ctlCCAM_K4.h"
#include "frmSelectCCAM.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <cstring>

namespace {

QString sesamIni() { return qEnvironmentVariable("CCAM_BUILD_DIR") + "/real/SESAM.ini"; }

// Each act validated on its day: ZBQK002 twice, so first; LJQK002 after ZCQM008 by its later date.
struct Choix {
    const char *code;
    QDate jour;
};
const Choix Choisis[] = {{"ZCQM008", QDate(2025, 6, 1)},
                         {"ZBQK002", QDate(2025, 6, 1)},
                         {"LJQK002", QDate(2025, 6, 2)},
                         {"ZBQK002", QDate(2025, 6, 1)}};
const QStringList Ordre{"ZBQK002", "LJQK002", "ZCQM008"};

// The first process: each act opened from the host and validated.
int choisir()
{
    int echecs = 0;
    for (const Choix &c : Choisis) {
        ServicesDeTest::Installation services(c.jour);
        ctlCCAM_K4 controle;
        controle.setCheminSESAMIni(sesamIni());
        controle.setGrilleTarifaire("9");
        controle.setCodeCCAMSelected(QString::fromLatin1(c.code));
        PiloteDialogue pilote("frmSelectCCAM", [](QDialog &d) {
            d.findChild<QPushButton *>("cmdAnnuler(1)")->click();
        });
        controle.Start();
        if (pilote.fois() != 1 || controle.CodeCCAMSelected().trimmed() != QLatin1String(c.code)) {
            std::fprintf(stderr, "%s non validé\n", c.code);
            ++echecs;
        }
    }
    return echecs == 0 ? 0 : 1;
}

} // namespace

class TestActesFrequentsMoteur : public QObject {
    Q_OBJECT

private slots:
    void deuxProcessus()
    {
        if (!QFileInfo::exists(sesamIni()))
            QSKIP(qPrintable("CCAM complète absente (" + sesamIni() + ") : ../shared/data n'a pas été importé"));
        QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
        QTemporaryDir donnees;
        qputenv("XDG_DATA_HOME", QFile::encodeName(donnees.path()));
        QCOMPARE(qEnvironmentVariable("CCAM_ACTES_FREQUENTS"), QString()); // the default place

        QProcess premier;
        premier.setProcessChannelMode(QProcess::ForwardedChannels);
        premier.start(QCoreApplication::applicationFilePath(), {"--choisir"});
        QVERIFY(premier.waitForFinished(60000));
        QCOMPARE(premier.exitCode(), 0);
        QVERIFY(QFileInfo::exists(donnees.filePath("ccam-selector/actes-frequents.sqlite")));

        ServicesDeTest::Installation services(QDate(2025, 6, 3));
        ctlCCAM_K4 controle;
        controle.setCheminSESAMIni(sesamIni());
        controle.setGrilleTarifaire("9");
        QStringList codes;
        QString titre;
        bool pasAPas = false;
        PiloteDialogue pilote("frmSelectCCAM", [&](QDialog &d) {
            pasAPas = d.findChild<QRadioButton *>("optSearch(2)")->isChecked();
            auto *liste = d.findChild<ListeResultatsCCAM *>("fpListeCCAMPasaPAS");
            titre = liste->TitreColonne(ListeResultatsCCAM::ColonneLibelle);
            for (int i = 0; i < liste->ListCount(); ++i)
                codes << liste->TexteCellule(i, ListeResultatsCCAM::ColonneCode);
            QCOMPARE(d.focusWidget(), d.findChild<QLineEdit *>("Deb"));
            QTest::keyClick(d.findChild<QLineEdit *>("Deb"), Qt::Key_Down);
            QTest::keyClick(liste, Qt::Key_Return);
        });
        controle.Start();
        QCOMPARE(pilote.fois(), 1);
        QVERIFY(pasAPas);
        QCOMPARE(titre, frmSelectCCAM::TitreActesHabituels());
        QCOMPARE(codes, Ordre);
        QCOMPARE(controle.CodeCCAMSelected().trimmed(), QStringLiteral("ZBQK002"));
        QVERIFY(!controle.LibelleLongCodeCCAM().isEmpty());
    }
};

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc > 1 && std::strcmp(argv[1], "--choisir") == 0)
        return choisir();
    TestActesFrequentsMoteur test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_actes_frequents_moteur.moc"
