#pragma once

// A titled frame whose children are placed by design coordinates: Qt draws a
// group box's title above its border, inside the frame's own rectangle, so a
// child placed near the top lands on the border. These keep every child in
// the frame's contents rectangle, growing the frame first if it is too low
// for its tallest child.

#include <QRect>

class QGroupBox;

namespace CadreTitre {

// The frame's contents rectangle (SC_GroupBoxContents), in its coordinates.
QRect contenu(const QGroupBox *cadre);

// Places the children inside the contents rectangle, each kept at its left
// when it fits there and centred in height; the frame grows downwards as far
// as `zone` (its parent's rectangle that it must stay in) allows, then upwards.
void placerEnfants(QGroupBox *cadre, const QRect &zone);

} // namespace CadreTitre
