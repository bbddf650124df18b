/*
 * Probes a fixed list of candidate paths for the sample configuration, in order.
 */
#include "CheminsDemo.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStringList>

QString IniExemple()
{
    const QDir bin(QCoreApplication::applicationDirPath());
    const QStringList candidats = {
        bin.filePath(QStringLiteral("../sample/SESAM.ini")),
        bin.filePath(QStringLiteral("../" CCAM_DEMO_SAMPLE_RELATIVE "/SESAM.ini")),
        QStringLiteral(CCAM_DEMO_SAMPLE_INSTALLED "/SESAM.ini"),
    };
    for (const QString &chemin : candidats) {
        if (QFileInfo::exists(chemin))
            return QFileInfo(chemin).canonicalFilePath();
    }
    // canonicalFilePath() returns an empty string for a missing file, so this fallback is only
    // tidied textually.
    return QDir::cleanPath(candidats.front());
}
