/*
 * Installs a web page service that appends the addresses it receives to the object's own list, and
 * replaces it with an empty pointer on destruction.
 */
#pragma once

#include "Services.h"

#include <QStringList>

#include <memory>

// Records the addresses the component asks to open, for as long as it lives.
class PageWebEnregistree {
public:
    PageWebEnregistree()
    {
        class Enregistreur : public ServicePageWeb {
        public:
            explicit Enregistreur(QStringList *adresses) : m_adresses(adresses) {}
            void ouvrir(const QString &adresse) override { m_adresses->append(adresse); }

        private:
            QStringList *m_adresses;
        };
        Services::installer(std::make_unique<Enregistreur>(&adresses));
    }
    ~PageWebEnregistree() { Services::installer(std::unique_ptr<ServicePageWeb>()); }
    // A copy would hold its own list while the installed recorder kept writing to the first.
    PageWebEnregistree(const PageWebEnregistree &) = delete;
    PageWebEnregistree &operator=(const PageWebEnregistree &) = delete;

    QStringList adresses;
};
