#include "BoiteLecture.h"

#include <QAbstractTextDocumentLayout>
#include <QEvent>
#include <QScrollBar>
#include <QWheelEvent>
#include <QtMath>

#include <algorithm>

BoiteLecture::BoiteLecture(QWidget *parent) : QPlainTextEdit(parent)
{
    setReadOnly(true);
    // The strip under the last line is the box's own background.
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
    // The focus goes on to the validation button at once, so a selection is
    // always drawn in the inactive colours: give it the active ones, which
    // every style makes visible.
    QPalette palette = this->palette();
    for (QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText})
        palette.setBrush(QPalette::Inactive, role, palette.brush(QPalette::Active, role));
    setPalette(palette);
    connect(verticalScrollBar(), &QScrollBar::rangeChanged, this, [this] { ajusterBarre(); });
}

void BoiteLecture::ajusterBarre()
{
    // The view's own range also wants the bottom margin under the last
    // line, which the strip takes: a text that shows whole needs no bar.
    // The layout counts in lines here.
    const bool entier = document()->documentLayout()->documentSize().height() <= m_lignes;
    const Qt::ScrollBarPolicy voulue = entier ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAlwaysOn;
    if (verticalScrollBarPolicy() != voulue)
        setVerticalScrollBarPolicy(voulue);
    if (entier)
        verticalScrollBar()->setValue(0);
}

void BoiteLecture::wheelEvent(QWheelEvent *event)
{
    if (verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOff) {
        event->ignore();
        return;
    }
    QPlainTextEdit::wheelEvent(event);
}

void BoiteLecture::ajusterAuxLignes()
{
    const int ligne = std::max(1, fontMetrics().lineSpacing());
    const int marge = qCeil(document()->documentMargin());
    const int hauteur = contentsRect().height();
    const int lignes = std::max(1, (hauteur - marge) / ligne);
    setViewportMargins(0, 0, 0, std::max(0, hauteur - marge - lignes * ligne));
    m_lignes = lignes;
    ajusterBarre();
}

void BoiteLecture::resizeEvent(QResizeEvent *event)
{
    ajusterAuxLignes();
    QPlainTextEdit::resizeEvent(event);
}

void BoiteLecture::showEvent(QShowEvent *event)
{
    // A text set while hidden has not placed the bar yet.
    QPlainTextEdit::showEvent(event);
    ajusterAuxLignes();
}

void BoiteLecture::changeEvent(QEvent *event)
{
    QPlainTextEdit::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        ajusterAuxLignes();
}
