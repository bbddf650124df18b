// Failures inside the engine: a negative result and its French text.
#pragma once
#include <cstdint>
#include <stdexcept>
#include <string>

namespace ccam {

// Result codes. -3 and -10 have a meaning of their own for the callers of the
// price and grouping entry points and are never used for anything else.
enum Code : std::int32_t {
    kNonConnecte = -1,
    kIniInvalide = -2,
    kAucunTarif = -3,
    kBaseInvalide = -4,
    kArgumentInvalide = -5,
    kErreurSqlite = -6,
    kErreurInterne = -7,
    kMemoireEpuisee = -8,
    kPasDePrix = -10,
};

class ErreurMoteur : public std::runtime_error {
public:
    ErreurMoteur(std::int32_t code, const std::string &texte) : std::runtime_error(texte), code_(code) {}
    std::int32_t code() const { return code_; }

private:
    std::int32_t code_;
};

} // namespace ccam
