// What the targets that call our engine's entry points share: an input text
// in a buffer of its own, that the engine must leave as it was, and the
// engine's last error (the engine tests' own).
#pragma once
#include "../tests/ccam_engine/Moteur.h"
#include "Verifie.h"
#include "ccam_K4.h"

#include <cstring>
#include <string>
#include <string_view>
#include <vector>

struct Entree {
    explicit Entree(std::string_view t) : texte(t), octets(t.begin(), t.end()) { octets.push_back('\0'); }
    char *p() { return octets.data(); }
    void verifier() const
    {
        CCAM_VERIFIE(octets.size() == texte.size() + 1 && octets.back() == '\0');
        CCAM_VERIFIE(std::memcmp(octets.data(), texte.data(), texte.size()) == 0);
    }
    std::string texte;
    std::vector<char> octets;
};

using moteur::derniereErreur;
