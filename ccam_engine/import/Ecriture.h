// Writing the model into a new SQLite file, with the derived data.
#pragma once
#include "Modele.h"

#include <string>

namespace ccam::import {

struct Bilan {
    std::int64_t actes = 0, actesTermines = 0, actesSansNoeud = 0, noeuds = 0, noeudsAjoutes = 0, tarifs = 0,
                 regroupements = 0, notes = 0, modificateurs = 0, tarifsModificateurs = 0, specialites = 0,
                 specialitesRestreintes = 0, entreesDictionnaires = 0;
    // Vocabulary terms (counted once) with a word that begins no label word.
    std::int64_t termesSansLibelle = 0;
};

// Fills the empty database file at chemin; throws EchecImport on failure.
Bilan ecrireBase(Modele &m, const std::string &chemin, const std::string &version, const std::string &date);

} // namespace ccam::import
