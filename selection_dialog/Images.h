#pragma once

// Small pictures the dialog draws itself: the detail panel's bullet, the zoom
// and erase icons, the clip shown beside the synthesis code.

#include <QIcon>
#include <QPixmap>

namespace ImagesSelection {

QPixmap Puce();          // 9 x 9
QIcon IconeZoom();
QIcon IconeEffacer();
QIcon IconeRecherche();
QPixmap Trombone(const QSize &taille);
// A favourite act's mark, before its label.
QIcon Etoile();

} // namespace ImagesSelection
