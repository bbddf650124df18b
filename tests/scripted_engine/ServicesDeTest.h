#pragma once

// Services a test installs: message boxes recorded and answered at once, a
// fixed "today".

#include "ImpressionQt.h"
#include "Services.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <memory>

namespace ServicesDeTest {

struct Boite {
    ServiceMessages::Icone icone;
    QString titre;
    QString texte;
    bool operator==(const Boite &) const = default;
};

class MessagesEnregistres : public ServiceMessages {
public:
    explicit MessagesEnregistres(std::vector<Boite> *boites) : m_boites(boites) {}
    void afficher(Icone icone, const QString &titre, const QString &texte) override
    {
        m_boites->push_back({icone, titre, texte});
    }

private:
    std::vector<Boite> *m_boites;
};

class DateFixe : public ServiceDate {
public:
    explicit DateFixe(QDate date) : m_date(date) {}
    QDate aujourdhui() const override { return m_date; }

private:
    QDate m_date;
};

// Installs both for the lifetime of the object and puts the Qt ones back.
class Installation {
public:
    explicit Installation(QDate aujourdhui = QDate(2024, 3, 15))
    {
        Services::installer(std::make_unique<MessagesEnregistres>(&boites));
        Services::installer(std::make_unique<DateFixe>(aujourdhui));
    }
    ~Installation()
    {
        Services::installer(std::unique_ptr<ServiceMessages>());
        Services::installer(std::unique_ptr<ServiceDate>());
    }
    Installation(const Installation &) = delete;
    Installation &operator=(const Installation &) = delete;

    std::vector<Boite> boites;

    // The titles of the boxes shown so far, in order.
    QStringList titres() const
    {
        QStringList t;
        for (const Boite &b : boites)
            t << b.titre;
        return t;
    }
};

} // namespace ServicesDeTest
