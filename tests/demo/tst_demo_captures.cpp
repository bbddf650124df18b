// Runs the demo host's screenshot command as a process, the way a person or
// the README's script does, and looks at what it wrote.

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

namespace {

struct Execution {
    int code = -1;
    QString erreurs;
};

Execution lancer(const QStringList &arguments, const QStringList &environnement = {})
{
    QProcess processus;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const QString &variable : environnement) {
        if (!variable.contains(QLatin1Char('=')))
            env.remove(variable); // a bare name: unset
        else
            env.insert(variable.section(QLatin1Char('='), 0, 0), variable.section(QLatin1Char('='), 1));
    }
    processus.setProcessEnvironment(env);
    processus.start(QStringLiteral(CCAM_DEMO_EXE), arguments);
    if (!processus.waitForFinished(90000)) {
        processus.kill();
        processus.waitForFinished();
        return {-1, QStringLiteral("ccam-demo ne s'est pas arrêté")};
    }
    return {processus.exitStatus() == QProcess::NormalExit ? processus.exitCode() : -2,
            QString::fromUtf8(processus.readAllStandardError())};
}

// Distinct colours of an image, up to a bound: a few for a blank window,
// many once text is drawn with anti-aliasing.
int couleurs(const QImage &image, int borne = 64)
{
    QSet<QRgb> vues;
    for (int y = 0; y < image.height() && vues.size() < borne; y += 2)
        for (int x = 0; x < image.width() && vues.size() < borne; ++x)
            vues.insert(image.pixel(x, y));
    return int(vues.size());
}

} // namespace

class TestDemoCaptures : public QObject {
    Q_OBJECT

private slots:
    void capturesSurLaBaseExemple()
    {
        QTemporaryDir dossier;
        QVERIFY(dossier.isValid());
        const QString sortie = dossier.filePath(QStringLiteral("captures/neuf"));
        // As scripts/demo.sh runs it: the engine found without LD_LIBRARY_PATH
        // (kept under AddressSanitizer, whose dlopen hides the component's RUNPATH).
#ifdef CCAM_SANITIZE
        const QStringList environnement;
#else
        const QStringList environnement = {QStringLiteral("LD_LIBRARY_PATH")};
#endif
        const Execution e = lancer({QStringLiteral("--screenshot"), sortie}, environnement);
        QVERIFY2(e.code == 0, qPrintable(QStringLiteral("code %1\n%2").arg(e.code).arg(e.erreurs)));
        // Quiet by default: nothing a newcomer would take for an error.
        QVERIFY2(e.erreurs.isEmpty(), qPrintable(e.erreurs));

        // Each picture at least the dialog's design size (twips / 15).
        const struct {
            const char *fichier;
            QSize minimum;
        } attendues[] = {
            {"selection.png", QSize(733, 565)},
            {"selection-bulle.png", QSize(733, 565)},
            {"selection-specialite.png", QSize(733, 565)},
            {"about.png", QSize(452, 207)},
            {"zoom.png", QSize(684, 325)},
            {"pas-a-pas.png", QSize(733, 565)},
            {"lexico.png", QSize(733, 565)},
            {"lexico-agrandi.png", QSize(1200, 900)},
            {"synthese.png", QSize(733, 565)},
            {"specialite.png", QSize(733, 565)},
            {"topographie.png", QSize(574, 393)},
            {"action.png", QSize(574, 478)},
            {"mode-acces.png", QSize(574, 478)},
            {"demo-host.png", QSize(600, 400)},
            {"actes-habituels.png", QSize(733, 565)},
        };
        for (const auto &a : attendues) {
            const QString chemin = QDir(sortie).filePath(QString::fromLatin1(a.fichier));
            QImage image;
            QVERIFY2(image.load(chemin, "PNG"), qPrintable(chemin));
            QVERIFY2(image.width() >= a.minimum.width() && image.height() >= a.minimum.height(),
                     qPrintable(QStringLiteral("%1 : %2x%3").arg(chemin).arg(image.width()).arg(image.height())));
            QVERIFY2(couleurs(image) >= 16, qPrintable(QStringLiteral("%1 semble vide").arg(chemin)));
        }
    }

    void echecsSignales_data()
    {
        QTest::addColumn<QString>("cas");
        QTest::addColumn<int>("code");
        QTest::newRow("dossier impossible à créer") << "dossier" << 3;
        // Fails with the selection dialog up: the run must close it and end.
        QTest::newRow("capture impossible à écrire") << "fichier" << 3;
        QTest::newRow("aucune police réelle") << "police" << 2;
        QTest::newRow("configuration absente") << "ini" << 4;
    }
    void echecsSignales()
    {
        QFETCH(QString, cas);
        QFETCH(int, code);
        QTemporaryDir dossier;
        QVERIFY(dossier.isValid());
        QString sortie = dossier.filePath(QStringLiteral("captures"));
        QStringList arguments, environnement;
        if (cas == QLatin1String("dossier")) {
            // A file where a folder is due: no permission trick, so it holds under root too.
            QFile fichier(dossier.filePath(QStringLiteral("fichier")));
            QVERIFY(fichier.open(QIODevice::WriteOnly));
            sortie = fichier.fileName() + QStringLiteral("/captures");
        } else if (cas == QLatin1String("fichier")) {
            QVERIFY(QDir().mkpath(sortie + QStringLiteral("/selection.png")));
        } else if (cas == QLatin1String("police")) {
            QFile vide(dossier.filePath(QStringLiteral("fonts.conf")));
            QVERIFY(vide.open(QIODevice::WriteOnly));
            vide.write("<?xml version=\"1.0\"?><fontconfig><cachedir>" + dossier.path().toUtf8()
                       + "/cache</cachedir></fontconfig>");
            vide.close();
            environnement << QStringLiteral("FONTCONFIG_FILE=") + vide.fileName();
        } else {
            arguments << QStringLiteral("--ini") << dossier.filePath(QStringLiteral("absent/SESAM.ini"));
        }
        const Execution e = lancer(QStringList{QStringLiteral("--screenshot"), sortie} + arguments, environnement);
        QVERIFY2(e.code == code, qPrintable(QStringLiteral("code %1\n%2").arg(e.code).arg(e.erreurs)));
        QVERIFY(!QFileInfo(QDir(sortie).filePath(QStringLiteral("selection.png"))).isFile());
        QVERIFY(!QFileInfo::exists(QDir(sortie).filePath(QStringLiteral("about.png"))));
    }

    // The details (Qt's warnings, the font drawn) with --verbose only; an
    // error is written either way.
    void detailsAvecVerbose()
    {
        QTemporaryDir dossier;
        QVERIFY(dossier.isValid());
        const QStringList arguments = {QStringLiteral("--screenshot"), dossier.filePath(QStringLiteral("captures")),
                                       QStringLiteral("--ini"), dossier.filePath(QStringLiteral("absent/SESAM.ini"))};
        const QStringList sansXdg = {QStringLiteral("XDG_RUNTIME_DIR=")};
        const Execution discret = lancer(arguments, sansXdg);
        const Execution bavard = lancer(arguments + QStringList{QStringLiteral("--verbose")}, sansXdg);
        QCOMPARE(discret.code, 4);
        QCOMPARE(bavard.code, 4);
        for (const Execution *e : {&discret, &bavard})
            QVERIFY2(e->erreurs.contains(QStringLiteral("introuvable")), qPrintable(e->erreurs));
        QVERIFY2(!discret.erreurs.contains(QStringLiteral("Arial")), qPrintable(discret.erreurs));
        QVERIFY2(!discret.erreurs.contains(QStringLiteral("XDG_RUNTIME_DIR")), qPrintable(discret.erreurs));
        QVERIFY2(bavard.erreurs.contains(QStringLiteral("ccam-demo: Arial dessinée avec ")), qPrintable(bavard.erreurs));
    }
};

QTEST_GUILESS_MAIN(TestDemoCaptures)
#include "tst_demo_captures.moc"
