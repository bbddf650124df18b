/*
 * Paints the two small pictures of the comment group in memory at each call, on a transparent
 * ground.
 */
#include "ImagesSelecteur.h"

#include <QPainter>

namespace ImagesSelecteur {

QPixmap Puce()
{
    QPixmap image(9, 9);
    // A new pixmap has undefined content, so it is cleared before painting.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 102, 179));
    // The half-pixel inset keeps the smoothed edge inside the 9 pixels.
    p.drawEllipse(QRectF(0.5, 0.5, 8, 8));
    return image;
}

QIcon IconeZoom()
{
    QPixmap image(16, 16);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1.6));
    p.drawEllipse(QRectF(2, 2, 8, 8));
    p.setPen(QPen(Qt::black, 2.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(9.5, 9.5), QPointF(14, 14));
    return QIcon(image);
}

} // namespace ImagesSelecteur
