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

struct ActeFrequent;
struct Enregistrement3;

namespace ActesHabituels {

constexpr int Listes = 30;

using Filtre = std::function<bool(const QString &code)>;
// The act's long label, or false when the engine does not know the code.
using Libelle = std::function<bool(const QString &code, QString &libelle)>;

// Up to `maximum` of `stockes`, in their order; codes the engine does not know
// are skipped silently.
std::vector<ActeHabituel> lister(const std::vector<ActeFrequent> &stockes, const Libelle &libelle,
                                 const Filtre &passe, int maximum = Listes);

// A third field of a lexical record that marks a later stage of the search.
bool etapeUlterieure(const QString &champ);
// Among the first `nombre` records, those of the first stage take the stored
// acts first, in the store's order, in the places the first stage holds; the
// others keep the engine's order, and later stages stay where they are.
void reordonner(std::vector<Enregistrement3> &actes, size_t nombre, const std::vector<ActeFrequent> &stockes);

} // namespace ActesHabituels
