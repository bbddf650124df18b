// The temporary files an import builds its database in, beside the output:
// FILE.tmp-XXXXXX. Each import holds an exclusive lock (flock) on its own for
// as long as it runs, so that a file of that pattern nobody holds was left by
// an import that died (kill -9, a crash) and can go.
#pragma once
#include <string>

namespace ccam::import {

// Refuses, before any work, an output that cannot become the database file.
void verifierSortie(const std::string &sortie);

// Removes the files named sortie.tmp-XXXXXX (six letters or digits, as
// mkstemp makes them) that no running import holds. Returns how many went.
int supprimerTemporairesAbandonnes(const std::string &sortie);

// mkstemp on modele (which ends with XXXXXX and receives the name), then the
// lock; retried when another import's cleanup removed the file before it was
// locked. Returns the open, locked descriptor, or -1 with errno set.
int creerTemporaireVerrouille(char *modele);

} // namespace ccam::import
