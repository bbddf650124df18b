#pragma once

// The practitioner's acts as the dialog lists them: the store's acts, in its
// order, that the engine knows and that the filters let through (the tree's
// colour rule makes them blue), at most 30.

#include <QString>

#include <functional>
#include <vector>

struct ActeHabituel {
    QString code;
    QString libelle; // the long label, as in searches
    bool favori = false;
};

namespace ActesHabituels {

constexpr int Listes = 30;

using Filtre = std::function<bool(const QString &code)>;

// Up to `maximum` acts; codes the engine does not know are skipped silently.
std::vector<ActeHabituel> lister(const Filtre &passe, int maximum = Listes);

} // namespace ActesHabituels
