#include "ArbreCCAM.h"

#include <QMouseEvent>

void ArbreCCAM::mousePressEvent(QMouseEvent *event)
{
    QTreeWidget::mousePressEvent(event);
    if (surPression)
        surPression(event->button(), event->position().toPoint());
}

void ArbreCCAM::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The base class expands or collapses a chapter; the validation runs after.
    QTreeWidget::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton && surDoubleClic)
        surDoubleClic();
}
