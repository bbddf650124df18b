// The import as a whole: tables in, one database file out, or nothing.
#pragma once
#include <ostream>
#include <string>
#include <vector>

namespace ccam::import {

struct Options {
    std::string tables;
    std::string sortie;
    std::string version;     // empty: "CCAM" and the date
    std::string date;        // YYYYMMDD; empty: the latest date found in the tables
    bool ignorerLignesInvalides = false;
    std::vector<std::string> nx; // NX files, applied over the tables
    bool partiel = false;        // NX excerpts: their trailer counts the full file
    std::string vocabulaire; // everyday-vocabulary table; empty: the one installed with the tool
};

// Reads the tables, the NX files or both (the NX files then replace the
// tables' data for the acts they hold). Builds into a temporary file beside the output and renames it at the end:
// a failed or interrupted import leaves the output as it was. Returns the
// exit status (0 on success); messages go to erreurs, the summary to bilan.
int importer(const Options &options, std::ostream &bilan, std::ostream &erreurs);

} // namespace ccam::import
