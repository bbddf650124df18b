// Layout of the records of an NX file (the health insurance's fixed-width
// distribution of the CCAM): one line per field of each record type.
#pragma once
#include <cstdint>
#include <span>
#include <string_view>

namespace ccam::import::nx {

// Every record is this many characters (not bytes), its line end not counted.
inline constexpr int kLongueurEnregistrement = 128;

struct Champ {
    const char *type;   // record type, "000" to "999"
    int rubriqueMin, rubriqueMax; // 0 for the header and the trailer, which have none
    const char *nom;
    int offset;         // in characters from the start of the record
    int longueur;
    char genre;         // 'A' text, 'N' digits, 'D' date YYYYMMDD or 00000000
    int decimales;      // implied decimals of a 'N' field
    int repetitions;    // slots of a repeated field (1: not repeated)
    int pas;            // width of one slot of the repeated group
    int debutGroupe;    // offset of the group's first slot (= offset when not repeated)
};

// The fields of one record type and rubrique, in the order of the record;
// empty when the layout knows no such record.
std::span<const Champ> champs(int type, int rubrique);
bool typeConnu(int type);

// One field by name; the caller asks only for names the layout has.
const Champ &champ(int type, int rubrique, std::string_view nom);

} // namespace ccam::import::nx
