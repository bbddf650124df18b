#include "ServiceMessagesQt.h"

#include <QMessageBox>

void ServiceMessagesQt::afficher(Icone icone, const QString &titre, const QString &texte)
{
    QMessageBox::Icon q = QMessageBox::Information;
    switch (icone) {
    case Icone::Critique: q = QMessageBox::Critical; break;
    case Icone::Exclamation: q = QMessageBox::Warning; break;
    case Icone::Information: q = QMessageBox::Information; break;
    }
    // No owner: the boxes are application-modal, as the host's window must wait.
    QMessageBox boite(q, titre, texte, QMessageBox::Ok);
    boite.exec();
}
