/*
 * Draws small pictures in code with antialiased painting on transparent pixmaps, and takes the
 * others from ImagesSelecteur. Each call builds its picture anew; nothing is cached here.
 */
#include "Images.h"

#include "ImagesSelecteur.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace ImagesSelection {

namespace {

QPixmap toile(const QSize &taille)
{
    QPixmap image(taille);
    // A new pixmap's pixels are undefined until filled.
    image.fill(Qt::transparent);
    return image;
}
} // namespace

// The same pictures as the pickers' comment group.
QPixmap Puce() { return ImagesSelecteur::Puce(); }

QIcon IconeZoom() { return ImagesSelecteur::IconeZoom(); }

QIcon IconeEffacer()
{
    QPixmap image = toile(QSize(16, 16));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(180, 30, 30), 2.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(4, 4), QPointF(12, 12));
    p.drawLine(QPointF(12, 4), QPointF(4, 12));
    return QIcon(image);
}

QIcon Etoile()
{
    QPixmap image = toile(QSize(16, 16));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QPolygonF etoile;
    for (int i = 0; i < 10; ++i) {
        const double rayon = i % 2 == 0 ? 7.5 : 3.2;
        // Ten points 36 degrees apart, starting straight up since y grows downwards: even ones at
        // radius 7.5, odd ones at 3.2. Point 0 falls at (8, 0.8).
        const double angle = -M_PI / 2 + i * M_PI / 5;
        etoile << QPointF(8 + rayon * std::cos(angle), 8.3 + rayon * std::sin(angle));
    }
    p.setPen(QPen(QColor(176, 120, 0), 1));
    p.setBrush(QColor(250, 190, 20));
    p.drawPolygon(etoile);
    return QIcon(image);
}

QIcon IconeRecherche()
{
    return IconeZoom();
}

QPixmap Trombone(const QSize &taille)
{
    QPixmap image = toile(taille);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(110, 110, 120), 1.6));
    const qreal w = taille.width(), h = taille.height();
    QPainterPath trace;
    trace.moveTo(w * 0.65, h * 0.25);
    trace.lineTo(w * 0.65, h * 0.80);
    // A negative sweep runs clockwise: from the right end of the box, round the bottom, to its
    // left end at (0.25w, 0.80h). The second arc goes over the top the same way, ending at (0.80w,
    // 0.15h).
    trace.arcTo(QRectF(w * 0.25, h * 0.70, w * 0.40, h * 0.20), 0, -180);
    trace.lineTo(w * 0.25, h * 0.15);
    trace.arcTo(QRectF(w * 0.25, h * 0.05, w * 0.55, h * 0.20), 180, -180);
    trace.lineTo(w * 0.80, h * 0.70);
    p.drawPath(trace);
    return image;
}

} // namespace ImagesSelection
