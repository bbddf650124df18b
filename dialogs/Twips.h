#pragma once

// Design positions are in twips; 15 twips make one logical pixel at 96 dpi
// (Qt scales logical pixels on high-dpi screens).

#include <QRect>
#include <QtMath>

namespace Twips {

constexpr double ParPixel = 15.0;

inline int px(int twips) { return qRound(twips / ParPixel); }
inline QRect rect(int left, int top, int width, int height)
{
    return QRect(px(left), px(top), px(width), px(height));
}

} // namespace Twips
