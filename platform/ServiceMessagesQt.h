#pragma once

#include "ServiceMessages.h"

// A modal QMessageBox with the icon, the title and an OK button.
class ServiceMessagesQt : public ServiceMessages {
public:
    void afficher(Icone icone, const QString &titre, const QString &texte) override;
};
