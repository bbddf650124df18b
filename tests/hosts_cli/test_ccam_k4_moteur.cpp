// ccam-k4 on our engine and its sample database, as installed beside the
// component library.

#include <QCoreApplication>
#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

TEST(LigneDeCommandeMoteur, LibellesEtPrixDeLEchantillon)
{
    const QString build = qEnvironmentVariable("CCAM_BUILD_DIR");
    const QString ini = build + "/sample/SESAM.ini";
    ASSERT_TRUE(QFile::exists(ini)) << ini.toStdString();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
#ifndef CCAM_SANITIZE
    env.remove("LD_LIBRARY_PATH"); // only the RUNPATH of libccam_selector.so leads to the engine
#else
    // AddressSanitizer intercepts dlopen, so the loader sees libasan as the
    // caller and no RUNPATH of ours applies: keep the test's loader path.
#endif
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(build + "/bin/ccam-k4", {"--ini", ini, "--code", "AAFA001", "--date", "20240101", "--grille", "3",
                                     "GetLibelleLongCodeCCAM", "GetLPrixCodeCCAM", "GetLibelleCodeCCAM"});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString err = QString::fromUtf8(p.readAllStandardError());
    EXPECT_EQ(p.exitCode(), 0) << err.toStdString();
    EXPECT_TRUE(err.isEmpty()) << err.toStdString();
    const QStringList lignes = QString::fromUtf8(p.readAllStandardOutput()).split('\n');
    ASSERT_EQ(lignes.size(), 4) << lignes.join('\n').toStdString();
    // The sample's own row for AAFA001.
    EXPECT_EQ(lignes[0], "Exérèse de tumeur intraparenchymateuse du cervelet, par craniotomie");
    bool ok = false;
    EXPECT_GT(lignes[1].toDouble(&ok), 0); // hundredths: digits only
    EXPECT_TRUE(ok) << lignes[1].toStdString();
    EXPECT_NE(lignes[2], "Acte Inconnu !");
    EXPECT_FALSE(lignes[2].isEmpty());
    EXPECT_EQ(lignes[3], "");
}

// A batch line holds what single runs print for the same code and methods.
TEST(LigneDeCommandeMoteur, LotCommeDesAppelsSeuls)
{
    const QString build = qEnvironmentVariable("CCAM_BUILD_DIR");
    const QString ini = build + "/sample/SESAM.ini";
    ASSERT_TRUE(QFile::exists(ini)) << ini.toStdString();
    const QStringList communs = {"--ini", ini, "--date", "20250101", "--grille", "9", "--modificateurs", "F"};
    const QStringList methodes = {"GetLibelleCodeCCAM", "GetLPrixAvecModificateurCodeCCAM",
                                  "GetCodeRegroupementActeCCAM", "GetModificateursActeCCAM"};
    const QStringList codes = {"AAFA001", "AAQP350", "ZZZZ999", "aafa007"};
    auto lance = [&](const QStringList &args, const QByteArray &entree) {
        QProcess p;
        p.start(build + "/bin/ccam-k4", args);
        p.write(entree);
        p.closeWriteChannel();
        EXPECT_TRUE(p.waitForFinished(30000));
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        return QString::fromUtf8(p.readAllStandardOutput());
    };
    const QStringList lot =
        lance(communs + QStringList{"--codes", "-"} + methodes, codes.join('\n').toUtf8()).split('\n');
    ASSERT_EQ(lot.size(), codes.size() + 1) << lot.join('\n').toStdString();
    for (qsizetype i = 0; i < codes.size(); ++i) {
        SCOPED_TRACE(codes[i].toStdString());
        QStringList seul = lance(communs + QStringList{"--code", codes[i]} + methodes, {}).split('\n');
        seul.removeLast();
        EXPECT_EQ(lot[i], codes[i] + '\t' + seul.join('\t'));
    }
    EXPECT_TRUE(lot[0].contains("Actes de chirurgie")) << lot[0].toStdString();
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
