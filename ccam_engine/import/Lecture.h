// Reading the whole table set into the model.
#pragma once
#include "Modele.h"

#include <ostream>
#include <string>

namespace ccam::import {

struct OptionsLecture {
    std::string dossier;
    bool ignorerLignesInvalides = false;
};

// Throws EchecImport at the first malformed row unless such rows are to be
// skipped, in which case each is reported on journal and counted.
Modele lireTables(const OptionsLecture &options, std::ostream &journal);

} // namespace ccam::import
