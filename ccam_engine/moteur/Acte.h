// One act as the lookups by code see it (ended acts included).
#pragma once
#include "Base.h"

#include <cstdint>
#include <optional>
#include <string>

namespace ccam {

struct Acte {
    std::int64_t id = 0;
    std::string code;
    std::string libelleCourt;
    std::string libelleLong;
    std::int64_t type = 0;
    bool actif = false;
    bool srt = false;
    std::int64_t noeud = 0;
    std::string activites; // "1|4"
    std::string phases;    // "0|1"
    std::string note;
};

// The act of that code (blanks around it ignored), or nothing.
std::optional<Acte> chercherActe(Base &base, const char *code);

// Reads a node number given as decimal text ("44", "000044", " 44 ").
std::int64_t numeroNoeud(const char *texte, const char *pointEntree);

// Reads a date "YYYYMMDD"; throws a French error naming the entry point otherwise.
std::string dateRecue(const char *texte, const char *pointEntree);

} // namespace ccam
