/*
 * Asks Qt which family it would really draw for Arial and accepts it only if the font database
 * lists it and its glyphs can be measured.
 */
#include "PoliceReelle.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QStringList>

QString FamilleReellePourArial(QString &erreur)
{
    const QStringList familles = QFontDatabase::families();
    if (familles.isEmpty()) {
        erreur = QStringLiteral("aucune police installée (installer fonts-liberation2)");
        return QString();
    }
    const QFont arial(QStringLiteral("Arial"), 9);
    // QFontInfo describes the font matched, whereas QFont::family() would only repeat the "Arial"
    // asked for.
    const QString famille = QFontInfo(arial).family();
    if (famille.isEmpty() || !familles.contains(famille, Qt::CaseInsensitive)) {
        erreur = QStringLiteral("Arial ne correspond à aucune police réelle (obtenu : \"%1\")").arg(famille);
        return QString();
    }
    const QFontMetrics mesures(arial);
    // One plain and one accented letter are probed (0x00E9 is é), as the texts are French.
    if (!mesures.inFont(QLatin1Char('A')) || !mesures.inFont(QChar(0x00E9)) || mesures.horizontalAdvance(QStringLiteral("Ag")) <= 0) {
        erreur = QStringLiteral("la police \"%1\" ne dessine pas les lettres attendues").arg(famille);
        return QString();
    }
    return famille;
}
