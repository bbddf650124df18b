#pragma once

#include "ServiceMessages.h"

#include <QStringList>

// Boxes answered at once and written to the standard error, for runs with
// nobody in front of the screen. Keeps what it showed so the run can fail.
class MessagesConsole : public ServiceMessages {
public:
    void afficher(Icone icone, const QString &titre, const QString &texte) override;
    const QStringList &affiches() const { return m_affiches; }

private:
    QStringList m_affiches;
};
