// Applying NX files to the model read from the tables (or to an empty one).
#pragma once
#include "Modele.h"
#include "NxFichier.h"

#include <string>
#include <vector>

namespace ccam::import::nx {

struct BilanFusion {
    std::string version, date; // of the latest file applied
    std::int64_t actes = 0, actesRemplaces = 0, actesAjoutes = 0, actesSansPlace = 0;
    std::int64_t associations = 0, associationsSansActe = 0, modificateursActes = 0, classes = 0;
    std::vector<const Fichier *> ordre; // the files in the order they were applied
};

// Files apply in the order of their chronological numbers (the order given
// for equal numbers), the first one a full file. An act replaces, with
// everything it holds, the same act of the tables or of an earlier file.
// With tables, an act they hold keeps its place in their tree; one they lack
// is placed by its levels when a node has that strate. Throws EchecImport.
BilanFusion appliquer(Modele &m, std::vector<Fichier> &fichiers, bool avecTables);

} // namespace ccam::import::nx
