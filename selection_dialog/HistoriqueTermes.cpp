#include "HistoriqueTermes.h"

#include <QComboBox>
#include <QSignalBlocker>

namespace HistoriqueTermes {

void preparer(QComboBox *boite)
{
    // Qt's inline completion would turn "ra" into a remembered "radiographie".
    boite->setCompleter(nullptr);
    boite->setMaxVisibleItems(TermesGardes);
}

void retenir(QComboBox *boite, const QString &terme)
{
    if (terme.isEmpty())
        return;
    const QSignalBlocker silence(boite);
    const QString texte = boite->currentText();
    const int ancien = boite->findText(terme, Qt::MatchFixedString);
    if (ancien >= 0)
        boite->removeItem(ancien);
    boite->insertItem(0, terme);
    while (boite->count() > TermesGardes)
        boite->removeItem(boite->count() - 1);
    // No item is current: the box shows what was typed, not the first term.
    boite->setCurrentIndex(-1);
    boite->setEditText(texte);
}

} // namespace HistoriqueTermes
