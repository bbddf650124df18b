#pragma once

#include <QFont>

// The font of the dialogs' texts. Design positions are in Twips.h.
namespace MiseEnPage {

// Every text of the dialogs is in Arial (Liberation Sans through fontconfig).
inline QFont policeArial(qreal points = 9, bool gras = false)
{
    QFont police(QStringLiteral("Arial"));
    police.setPointSizeF(points);
    police.setBold(gras);
    return police;
}

} // namespace MiseEnPage
