#pragma once

#include <QFont>
#include <QRect>
#include <QtGlobal>

// Design positions are in twips: 15 to a pixel at 96 dpi; Qt scales logical
// pixels on high-dpi screens.
namespace Twips {

constexpr int ParPixel = 15;

inline int enPixels(int twips) { return qRound(twips / double(ParPixel)); }

inline QRect rect(int left, int top, int width, int height)
{
    return QRect(enPixels(left), enPixels(top), enPixels(width), enPixels(height));
}

} // namespace Twips

// Every text of the dialogs is in Arial (Liberation Sans through fontconfig).
inline QFont PoliceArial(qreal points = 9, bool gras = false)
{
    QFont police(QStringLiteral("Arial"));
    police.setPointSizeF(points);
    police.setBold(gras);
    return police;
}
