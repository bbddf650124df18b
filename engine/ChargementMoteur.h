#pragma once

// Loading of the engine library and binding of its entry points.

#include <QString>

namespace ccam_K4::detail {

// The library, loaded at the first need; throws AutomationError(53) when it
// cannot be loaded.
void *bibliotheque();

// Address of `nom`, or nullptr when the library or the entry point is missing.
void *chercheEntree(const char *nom) noexcept;

// Throws AutomationError(453) naming the entry point.
[[noreturn]] void entreeIntrouvable(const char *nom);

// Binds DeConnection_CCAM_K4 now, throwing as lie() does: an opened engine
// must be closable, so a method checks it before opening.
void lieFermeture();

// Binds an entry point at its first call and keeps it.
template <typename F> F lie(F &garde, const char *nom)
{
    if (garde == nullptr) {
        void *adresse = (bibliotheque(), chercheEntree(nom));
        if (adresse == nullptr)
            entreeIntrouvable(nom);
        garde = reinterpret_cast<F>(adresse);
    }
    return garde;
}

} // namespace ccam_K4::detail
