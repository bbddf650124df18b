/*
 * Asks the style where a group box's contents lie, then fits the direct children there. The frame
 * is resized and moved first, and its contents are measured again before a child is placed.
 * Children change position, not size.
 */
#include "CadreTitre.h"

#include <QGroupBox>
#include <QStyle>
#include <QStyleOptionGroupBox>

#include <algorithm>

namespace CadreTitre {

QRect contenu(const QGroupBox *cadre)
{
    QStyleOptionGroupBox option;
    option.initFrom(cadre);
    option.text = cadre->title();
    option.lineWidth = 1;
    option.midLineWidth = 0;
    option.textAlignment = Qt::Alignment(cadre->alignment());
    option.subControls = QStyle::SC_GroupBoxFrame;
    if (!cadre->title().isEmpty())
        option.subControls |= QStyle::SC_GroupBoxLabel;
    if (cadre->isCheckable())
        option.subControls |= QStyle::SC_GroupBoxCheckBox;
    option.features = cadre->isFlat() ? QStyleOptionFrame::Flat : QStyleOptionFrame::None;
    return cadre->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxContents, cadre);
}

void placerEnfants(QGroupBox *cadre, const QRect &zone)
{
    const QList<QWidget *> enfants = cadre->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    int plusHaut = 0;
    for (const QWidget *w : enfants)
        plusHaut = std::max(plusHaut, w->height());

    // Title and border heights stay constant, so adding the shortfall is enough: a child 20 high
    // in contents 14 high adds 6.
    const int manque = plusHaut - contenu(cadre).height();
    if (manque > 0) {
        QRect place = cadre->geometry();
        place.setHeight(place.height() + manque);
        if (place.bottom() > zone.bottom())
            place.moveBottom(zone.bottom());
        // Applied last, so the top edge wins when the frame is taller than the zone.
        place.moveTop(std::max(place.top(), zone.top()));
        cadre->setGeometry(place);
    }

    const QRect dedans = contenu(cadre);
    for (QWidget *w : enfants) {
        // The inner max keeps the upper bound from falling below the lower, as std::clamp
        // requires, when a child is wider than the contents.
        const int gauche = std::clamp(w->x(), dedans.left(), std::max(dedans.left(), dedans.right() + 1 - w->width()));
        const int haut = dedans.top() + std::max(0, (dedans.height() - w->height()) / 2);
        w->move(gauche, haut);
    }
}

} // namespace CadreTitre
