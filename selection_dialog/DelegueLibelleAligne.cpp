#include "DelegueLibelleAligne.h"

#include "ModeleResultatsCCAM.h"

DelegueLibelleAligne::DelegueLibelleAligne(const ModeleResultatsCCAM *modele, QObject *parent)
    : QStyledItemDelegate(parent), m_modele(modele)
{
}

void DelegueLibelleAligne::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    // The style lays the text out after decorationSize whenever the feature is set, icon or not.
    if (m_modele->aDesIcones())
        option->features |= QStyleOptionViewItem::HasDecoration;
}
