/*
 * Rebuilds the seven-character display one part at a time, keeping the rest, and reads it back
 * into search criteria. Letters sit at indexes 0, 2, 4 and 6: topography owns the first two,
 * action the third, access mode the last. A display of another length is replaced by the empty one
 * first, so the fixed indexes stay in range.
 */
#include "CodeSynthese.h"

#include "ModuleCCAM.h"

namespace CodeSynthese {

namespace {

// A display of another shape (never built here) is read as the empty one.
QString forme(const QString &affichage) { return affichage.size() == 7 ? affichage : Vide; }

QString lettre(const QString &tag) { return tag.isEmpty() ? QStringLiteral("-") : tag.left(1); }

QString sansJoker(QString texte)
{
    texte.remove(QLatin1Char('-'));
    texte.remove(QLatin1Char(' '));
    return texte;
}

} // namespace

QString AvecTopographie(const QString &affichage, const QString &tag)
{
    QString debut;
    if (tag.isEmpty())
        debut = QStringLiteral("- -");
    else if (tag.size() == 1)
        debut = tag + QStringLiteral(" -");
    else
        debut = tag.left(1) + QLatin1Char(' ') + tag.mid(1, 1);
    // The new start is three characters long in each case, so the tail keeps its place: "HA" on "-
    // - F A" gives "H A F A".
    return debut + forme(affichage).mid(3);
}

QString AvecAction(const QString &affichage, const QString &tag)
{
    const QString d = forme(affichage);
    return d.left(4) + lettre(tag) + d.right(2);
}

QString AvecModeAcces(const QString &affichage, const QString &tag)
{
    return forme(affichage).left(6) + lettre(tag);
}

QString DesTags(const QString &topographie, const QString &action, const QString &modeAcces)
{
    return AvecModeAcces(AvecAction(AvecTopographie(Vide, topographie), action), modeAcces);
}

QString DeLaSaisie(const QString &saisie)
{
    QString s = ModuleCCAM::SupprimeEspaces(saisie);
    s.replace(QLatin1Char(' '), QLatin1Char('-'));
    if (s.isEmpty() || s.size() > 4)
        return Vide;
    QString affichage = Vide;
    // Letter i goes to index 2i, leaving the spaces and unfilled dashes in place: "HBF" gives "H B
    // F -". Four letters end at index 6, the last one.
    for (qsizetype i = 0; i < s.size(); ++i)
        affichage[2 * i] = s[i];
    return affichage;
}

QString SaisieNormalisee(const QString &texte)
{
    QString s = texte;
    s.replace(QLatin1Char(' '), QLatin1Char('-'));
    return ModuleCCAM::MajusculeSansAccent(s);
}

Criteres CriteresDe(const QString &affichage)
{
    const QString d = forme(affichage);
    Criteres c;
    const QChar premiere = d[0], seconde = d[2];
    // "- B - -" gives "-B", while "H - - -" gives "H".
    if (premiere == QLatin1Char('-') && seconde != QLatin1Char('-') && seconde != QLatin1Char(' '))
        c.topographie = QStringLiteral("-") + seconde;
    else
        c.topographie = sansJoker(QString(premiere) + seconde);
    c.action = sansJoker(d.mid(4, 1));
    c.modeAcces = sansJoker(d.mid(6, 1));
    return c;
}

} // namespace CodeSynthese
