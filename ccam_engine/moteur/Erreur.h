// Failures inside the engine: a negative result and its French text.
#pragma once
#include "ccam_K4.h"

#include <cstdint>
#include <stdexcept>
#include <string>

namespace ccam {

// Result codes, as the interface names them. kAucunTarif and kPasDePrix have
// a meaning of their own for the callers of the price and grouping entry
// points and are never used for anything else.
enum Code : std::int32_t {
    kNonConnecte = CCAM_K4_RESULT_NOT_CONNECTED,
    kIniInvalide = CCAM_K4_RESULT_BAD_CONFIGURATION,
    kAucunTarif = CCAM_K4_RESULT_NO_PRICE_DATA,
    kBaseInvalide = CCAM_K4_RESULT_BAD_DATABASE,
    kArgumentInvalide = CCAM_K4_RESULT_BAD_ARGUMENT,
    kErreurSqlite = CCAM_K4_RESULT_READ_FAILED,
    kErreurInterne = CCAM_K4_RESULT_INTERNAL,
    kMemoireEpuisee = CCAM_K4_RESULT_NO_MEMORY,
    kPasDePrix = CCAM_K4_RESULT_NO_PRICE,
};

class ErreurMoteur : public std::runtime_error {
public:
    ErreurMoteur(std::int32_t code, const std::string &texte) : std::runtime_error(texte), code_(code) {}
    std::int32_t code() const { return code_; }

private:
    std::int32_t code_;
};

} // namespace ccam
