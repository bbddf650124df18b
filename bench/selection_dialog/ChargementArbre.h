#pragma once

// Loading the whole classification into the dialog's tree.

#include <QLatin1Char>
#include <QTreeWidgetItem>

namespace BancQt {

// Opens every chapter, each expansion loading the level below, and closes it
// again once its subtree is loaded, so the view never lays out more than one path.
inline void chargerSousArbre(QTreeWidgetItem *chapitre)
{
    chapitre->setExpanded(true);
    for (int i = 0; i < chapitre->childCount(); ++i)
        if (chapitre->child(i)->data(0, Qt::UserRole).toString().startsWith(QLatin1Char('A')))
            chargerSousArbre(chapitre->child(i));
    chapitre->setExpanded(false);
}

} // namespace BancQt
