#pragma once

#include <QStyledItemDelegate>

class ModeleResultatsCCAM;

// While some act of the list's model has a star, every label keeps the star's
// room, so that labels with and without one start at the same place.
class DelegueLibelleAligne : public QStyledItemDelegate {
public:
    DelegueLibelleAligne(const ModeleResultatsCCAM *modele, QObject *parent);

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;

private:
    const ModeleResultatsCCAM *m_modele;
};
