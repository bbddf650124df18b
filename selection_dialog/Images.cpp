#include "Images.h"

#include <QPainter>
#include <QPainterPath>

namespace ImagesSelection {

namespace {
const QColor Bleu(0, 102, 179);

QPixmap toile(const QSize &taille)
{
    QPixmap image(taille);
    image.fill(Qt::transparent);
    return image;
}
} // namespace

QPixmap Puce()
{
    QPixmap image = toile(QSize(9, 9));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Bleu);
    p.drawEllipse(QRectF(0.5, 0.5, 8, 8));
    return image;
}

QIcon IconeZoom()
{
    QPixmap image = toile(QSize(16, 16));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1.6));
    p.drawEllipse(QRectF(2, 2, 8, 8));
    p.setPen(QPen(Qt::black, 2.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(9.5, 9.5), QPointF(14, 14));
    return QIcon(image);
}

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
    trace.arcTo(QRectF(w * 0.25, h * 0.70, w * 0.40, h * 0.20), 0, -180);
    trace.lineTo(w * 0.25, h * 0.15);
    trace.arcTo(QRectF(w * 0.25, h * 0.05, w * 0.55, h * 0.20), 180, -180);
    trace.lineTo(w * 0.80, h * 0.70);
    p.drawPath(trace);
    return image;
}

} // namespace ImagesSelection
