#include "BoiteLecture.h"

#include <QEvent>
#include <QtMath>

#include <algorithm>

BoiteLecture::BoiteLecture(QWidget *parent) : QPlainTextEdit(parent)
{
    setReadOnly(true);
    // The strip under the last line is the box's own background.
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
}

void BoiteLecture::ajusterAuxLignes()
{
    const int ligne = std::max(1, fontMetrics().lineSpacing());
    const int marge = qCeil(document()->documentMargin());
    const int hauteur = contentsRect().height();
    const int lignes = std::max(1, (hauteur - marge) / ligne);
    setViewportMargins(0, 0, 0, std::max(0, hauteur - marge - lignes * ligne));
}

void BoiteLecture::resizeEvent(QResizeEvent *event)
{
    ajusterAuxLignes();
    QPlainTextEdit::resizeEvent(event);
}

void BoiteLecture::changeEvent(QEvent *event)
{
    QPlainTextEdit::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        ajusterAuxLignes();
}
