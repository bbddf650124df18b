/*
 * Implements two stores of frequent acts: one that ignores what it is given and one that forwards
 * to a MagasinActesFrequents.
 */
#include "ActesFrequentsSQLite.h"

#include "MagasinActesFrequents.h"
#include "Services.h"

ServiceActesFrequents::~ServiceActesFrequents() = default;

void ActesFrequentsAucun::enregistrer(const QString &, const QDate &) {}
void ActesFrequentsAucun::marquerFavori(const QString &, bool) {}
std::vector<ActeFrequent> ActesFrequentsAucun::actes() { return {}; }

// The date is passed as a function, so the store can ask the installed date service when it needs
// today instead of keeping a fixed day.
ActesFrequentsSQLite::ActesFrequentsSQLite(const QString &chemin, bool creerDossier)
    : m_magasin(std::make_unique<MagasinActesFrequents>(
          chemin, [] { return Services::date().aujourdhui(); }, creerDossier))
{
}

ActesFrequentsSQLite::~ActesFrequentsSQLite() = default;

void ActesFrequentsSQLite::enregistrer(const QString &code, const QDate &date) { m_magasin->enregistrer(code, date); }

void ActesFrequentsSQLite::marquerFavori(const QString &code, bool favori) { m_magasin->marquerFavori(code, favori); }

std::vector<ActeFrequent> ActesFrequentsSQLite::actes()
{
    std::vector<ActeFrequent> actes;
    // Copies row by row, so the store's order is kept.
    for (auto &l : m_magasin->actes())
        actes.push_back({std::move(l.code), l.nombre, l.date, l.favori});
    return actes;
}
