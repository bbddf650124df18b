// Reading one NX file into what the import keeps of it, checking every
// record against the layout and the file's own counts.
#pragma once
#include "Modele.h"

#include <cstdint>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace ccam::import::nx {

struct Association {
    std::string code; // the associable act
    int activite = 0;
    std::string regle;
};

// What an activity of an act holds from one effect date on (record 210 and its 220).
struct Periode {
    std::string debut; // YYYYMMDD
    std::string modificateurs;
    std::vector<std::string> classes; // executant specialty classes
    std::string regroupement;
    std::vector<Association> associations;
};

struct Tarif {
    std::string dateEffet;
    std::vector<std::pair<std::int64_t, std::int64_t>> prix; // grid, price in ten-thousandths
};

struct Phase {
    int code = 0;
    std::vector<Tarif> tarifs;
};

struct Activite {
    int code = 0;
    std::vector<Periode> periodes; // newest first, as in the file
    std::vector<Phase> phases;
};

struct Acte {
    std::string code, libelleCourt, libelleLong;
    std::int64_t type = 0;
    std::string debut, fin; // fin empty: in force
    std::string strate;     // place in the tree as "01.02.02.01"; empty when it has more than 4 levels
    std::int64_t place = 0; // rank among its siblings, in millionths
    std::vector<std::pair<std::int64_t, std::string>> notes;
    std::vector<Activite> activites;
};

struct Fichier {
    std::string chemin;
    std::string encodage;  // "ISO-8859-1", "UTF-8" or "ASCII"
    std::string date;      // creation date of the file, YYYYMMDD
    std::string version;   // CCAM version, "75.00"
    std::int64_t chrono = 0;
    int type = 1;          // 1 full file, 0 update
    std::vector<Acte> actes;
    bool aTarifsModificateurs = false;
    std::vector<ModificateurTarifLu> tarifsModificateurs;
    std::map<std::string, std::string> modificateurs, regroupements;
    std::map<std::int64_t, std::string> grilles;
    bool arbre = false;    // tree records present (not read: the tree comes from the tables)
    std::int64_t enregistrements = 0, enregistrementsRejetes = 0, actesRejetes = 0;
    std::int64_t prixRejetes = 0; // prices of a grid the file does not know, under ignorerEnregistrementsInvalides
};

// Highest grid number a file without a grid table (type 023) may use.
inline constexpr std::int64_t kGrilleMax = 99;

struct Options {
    bool partiel = false;                 // an excerpt: the trailer's totals are those of the full file
    bool ignorerEnregistrementsInvalides = false;
};

// Throws EchecImport with the file, the record number and the field at the
// first bad record, unless bad records are to be skipped: a bad record then
// drops its act (or, among the reference tables, itself), reported on journal.
Fichier lireFichier(const std::string &chemin, const Options &options, std::ostream &journal);

} // namespace ccam::import::nx
