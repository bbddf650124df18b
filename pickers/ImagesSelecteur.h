#pragma once

// The comment group's bullet and zoom icon, drawn rather than shipped.

#include <QIcon>
#include <QPixmap>

namespace ImagesSelecteur {

QPixmap Puce(); // 9 x 9
QIcon IconeZoom();

} // namespace ImagesSelecteur
