/*
 * Declares the service that hands its calls to a MagasinActesFrequents it alone owns.
 */
#pragma once

#include "ServiceActesFrequents.h"

#include <memory>

class MagasinActesFrequents;

// The default store: one SQLite file per user (actes_frequents/).
class ActesFrequentsSQLite : public ServiceActesFrequents {
public:
    ActesFrequentsSQLite(const QString &chemin, bool creerDossier);
    // Defined in the source file, because unique_ptr needs the complete type to delete the store.
    ~ActesFrequentsSQLite() override;
    void enregistrer(const QString &code, const QDate &date) override;
    void marquerFavori(const QString &code, bool favori) override;
    std::vector<ActeFrequent> actes() override;

private:
    std::unique_ptr<MagasinActesFrequents> m_magasin;
};
