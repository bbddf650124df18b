#pragma once

#include "ServiceMessages.h"

#include <cstdio>

// Message boxes as lines on a stream, answered at once:
// "[critical|exclamation|information] title: text", line breaks as " / ".
class MessagesSurErreur : public ServiceMessages {
public:
    explicit MessagesSurErreur(std::FILE *flux) : m_flux(flux) {}
    void afficher(Icone icone, const QString &titre, const QString &texte) override;
    // Written before each line (a batch names the code being worked on).
    void setPrefixe(const QString &prefixe) { m_prefixe = prefixe; }

    static QString ligne(Icone icone, const QString &titre, const QString &texte);

private:
    std::FILE *m_flux;
    QString m_prefixe;
};
