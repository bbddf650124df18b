/*
 * Holds the settings and state shared by the module's functions, along with small text helpers for
 * dates, trimming, lists and accent folding. The helpers work only on their arguments and do not
 * touch the shared variables. The shared state belongs to a thread, not to a control.
 */
#include "ModuleCCAM.h"

#include "Services.h"

namespace ModuleCCAM {

// Each thread has its own copy of these, starting at zero, empty or false; a value set on one
// thread is not seen from another.
thread_local int32_t gUseSrt = 0;
thread_local QString gGrilleTarifaire;
thread_local int32_t gSpecialite = 0;
thread_local QString gLibelleSpecialite;
thread_local int32_t gTypeSpecialite = 0;
thread_local QString gStrPhase;
thread_local QString gStrActivite;
thread_local QString gCodeActe;
thread_local QString gDateReference;
thread_local QString gStrModificateurs;
thread_local bool gPrixDisponibles = false;

QString DateDuJour() { return Services::date().aujourdhui().toString(QStringLiteral("yyyyMMdd")); }

// Only an empty date is replaced, by the current day read afresh at each call; other text is
// returned without a check.
QString DateReferenceOuAujourdhui(const QString &dateReference)
{
    return dateReference.isEmpty() ? DateDuJour() : dateReference;
}

// Removes plain spaces at both ends and nothing else, unlike QString::trimmed(), which also takes
// tabs and line breaks. "  A B " gives debut 2 and fin 5, hence "A B"; a text of spaces only gives
// an empty one.
QString SupprimeEspaces(const QString &texte)
{
    qsizetype debut = 0, fin = texte.size();
    while (debut < fin && texte.at(debut) == ' ')
        ++debut;
    while (fin > debut && texte.at(fin - 1) == ' ')
        --fin;
    return texte.mid(debut, fin - debut);
}

QString ListePaires(const std::vector<Enregistrement3> &enregistrements)
{
    QString texte;
    for (const Enregistrement3 &e : enregistrements) {
        // Each record adds at least its inner "|", so a text that is still empty means the first
        // record, even when fields are blank.
        if (!texte.isEmpty())
            texte += '|';
        texte += SupprimeEspaces(e.Texte1) + '|' + SupprimeEspaces(e.Texte2);
    }
    return texte;
}

QString MajusculeSansAccent(const QString &texte)
{
    // The buffer starts uninitialized and has the input's length, so every branch below must write
    // exactly one character. "Été" becomes "ETE".
    QString resultat(texte.size(), Qt::Uninitialized);
    QChar *sortie = resultat.data();
    for (const QChar c : texte) {
        switch (c.unicode()) {
        case u'à': case u'á': case u'â': case u'ã': case u'ä': case u'å':
        case u'À': case u'Á': case u'Â': case u'Ã': case u'Ä': case u'Å':
            *sortie++ = u'A';
            break;
        case u'Ç': case u'ç':
            *sortie++ = u'C';
            break;
        case u'È': case u'É': case u'Ê': case u'Ë': case u'è': case u'é': case u'ê': case u'ë':
            *sortie++ = u'E';
            break;
        case u'Ì': case u'Í': case u'Î': case u'Ï': case u'ì': case u'í': case u'î': case u'ï':
            *sortie++ = u'I';
            break;
        case u'Ò': case u'Ó': case u'Ô': case u'Õ': case u'Ö': case u'ò': case u'ó': case u'ô': case u'õ': case u'ö':
            *sortie++ = u'O';
            break;
        case u'Ù': case u'Ú': case u'Û': case u'Ü': case u'ù': case u'ú': case u'û': case u'ü':
            *sortie++ = u'U';
            break;
        case u'Ý': case u'ý':
            *sortie++ = u'Y';
            break;
        default:
            // Looked up once: what the upper-casing gives is not mapped again.
            // ASCII, most of a label, without the Unicode tables (lists fold
            // thousands of labels at a sort).
            if (c.unicode() < 0x80)
                *sortie++ = QChar(c.unicode() >= u'a' && c.unicode() <= u'z' ? c.unicode() - 0x20 : c.unicode());
            else
                *sortie++ = c.toUpper();
            break;
        }
    }
    return resultat;
}

} // namespace ModuleCCAM
