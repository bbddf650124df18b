/*
 * Folds "|"-separated text into bit masks, skipping unrecognised pieces; empty text gives 0.
 */
#include "CacheCouleurs.h"

#include <QStringList>

uint8_t CacheCouleurs::groupesActivites(const QString &activites)
{
    uint8_t groupes = 0;
    // Pieces are compared untrimmed, and repeats set the same bit: "1|3|4" gives 3.
    for (const QString &piece : activites.split(QLatin1Char('|'))) {
        if (piece == QLatin1String("1") || piece == QLatin1String("2") || piece == QLatin1String("3"))
            groupes |= 1;
        else if (piece == QLatin1String("4"))
            groupes |= 2;
        else if (piece == QLatin1String("5"))
            groupes |= 4;
    }
    return groupes;
}

uint8_t CacheCouleurs::phases(const QString &phases)
{
    uint8_t masque = 0;
    for (const QString &piece : phases.split(QLatin1Char('|'))) {
        bool lu = false;
        // The flag tells a real 0 from unreadable text, for which toInt() also returns 0.
        const int phase = piece.trimmed().toInt(&lu);
        if (lu && phase >= 0 && phase <= 3)
            masque |= uint8_t(1u << phase);
    }
    return masque;
}
