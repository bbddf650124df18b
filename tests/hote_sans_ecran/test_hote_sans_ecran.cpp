// A host without a screen and without a message service: the error box of a
// call becomes one line on standard error and the call returns.

#include <QFile>
#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

TEST(HoteSansEcran, LaBoiteVaSurLErreurStandardEtLAppelRevient)
{
    const QString build = qEnvironmentVariable("CCAM_BUILD_DIR");
    const QString ini = build + "/sample/SESAM.ini";
    ASSERT_TRUE(QFile::exists(ini)) << ini.toStdString();
    for (const char *plateforme : {"offscreen", "minimal"}) {
        SCOPED_TRACE(plateforme);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", plateforme);
        QProcess hote;
        hote.setProcessEnvironment(env);
        hote.start(build + "/tests/bin/hote_sans_ecran", {ini});
        // A modal box would wait forever: the host is ended after 30 s.
        const bool fini = hote.waitForFinished(30000);
        if (!fini)
            hote.kill(), hote.waitForFinished();
        ASSERT_TRUE(fini) << "l'appel n'est pas revenu";
        EXPECT_EQ(hote.exitCode(), 0);
        EXPECT_EQ(QString::fromUtf8(hote.readAllStandardOutput()), "Prix : []\n");
        const QStringList lignes = QString::fromUtf8(hote.readAllStandardError()).split('\n', Qt::SkipEmptyParts);
        const QStringList boites = lignes.filter(QRegularExpression("^\\[(critical|exclamation|information)\\] "));
        ASSERT_EQ(boites.size(), 1) << lignes.join('\n').toStdString();
        EXPECT_TRUE(boites[0].startsWith("[critical] ")) << boites[0].toStdString();
        EXPECT_TRUE(boites[0].contains(": ")) << boites[0].toStdString();
        EXPECT_TRUE(boites[0].contains("Grille tarifaire invalide")) << boites[0].toStdString();
    }
}
