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

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
