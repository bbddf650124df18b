#include "TexteBorne.h"

#include <QLocale>

namespace TexteBorne {

QString borne(const QString &texte)
{
    if (texte.size() <= Maximum)
        return texte;
    const QString avis = QStringLiteral("\n[… texte coupé : %1 caractères, seul le début est affiché]")
                             .arg(QLocale().toString(static_cast<qlonglong>(texte.size())));
    qsizetype garde = Maximum - avis.size();
    // Never half of a character outside the basic plane.
    if (texte.at(garde - 1).isHighSurrogate())
        --garde;
    return texte.left(garde) + avis;
}

} // namespace TexteBorne
