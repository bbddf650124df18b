#pragma once

#include <QFont>
#include <QRect>
#include <QtGlobal>

// Layout helpers of the auxiliary dialogs. Design positions are in twips: 15
// to a pixel at 96 dpi; Qt scales logical pixels on high-dpi screens.
namespace MiseEnPage {

constexpr int TwipsParPixel = 15;

inline int enPixels(int twips) { return qRound(twips / double(TwipsParPixel)); }

inline QRect rectTwips(int left, int top, int width, int height)
{
    return QRect(enPixels(left), enPixels(top), enPixels(width), enPixels(height));
}

// Every text of the dialogs is in Arial (Liberation Sans through fontconfig).
inline QFont policeArial(qreal points = 9, bool gras = false)
{
    QFont police(QStringLiteral("Arial"));
    police.setPointSizeF(points);
    police.setBold(gras);
    return police;
}

} // namespace MiseEnPage
