/*
 * Lays a text label over a list's viewport, hidden until something shows it. It filters the
 * viewport's events and centres itself again after a resize, and also at each showing, so its
 * place is right at either moment.
 */
#include "EtiquetteAucunActe.h"

#include <QAbstractScrollArea>
#include <QEvent>

EtiquetteAucunActe::EtiquetteAucunActe(QAbstractScrollArea *liste, const QString &nom)
    : QLabel(Texte(), liste->viewport())
{
    setObjectName(nom);
    setAlignment(Qt::AlignCenter);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    adjustSize();
    hide();
    // Centred again whenever the list's viewport changes size.
    liste->viewport()->installEventFilter(this);
}

QString EtiquetteAucunActe::Texte() { return QStringLiteral("Aucun acte ne correspond à la recherche."); }

bool EtiquetteAucunActe::eventFilter(QObject *objet, QEvent *evenement)
{
    if (objet == parentWidget() && evenement->type() == QEvent::Resize)
        centrer();
    return QLabel::eventFilter(objet, evenement);
}

void EtiquetteAucunActe::showEvent(QShowEvent *evenement)
{
    centrer();
    QLabel::showEvent(evenement);
}

void EtiquetteAucunActe::centrer()
{
    const QWidget *vue = parentWidget();
    adjustSize();
    // Capped at the viewport's width so that the left edge is never negative: a 340-pixel text in
    // a 300-pixel view gets width 300 and x = 0.
    const int largeur = std::min(width(), vue->width());
    resize(largeur, height());
    move((vue->width() - largeur) / 2, (vue->height() - height()) / 2);
}
