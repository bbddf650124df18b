// The C boundary: no exception leaves an entry point; a failure becomes a
// negative result and the text GetLastError_CCAM_K4 gives.
#pragma once
#include "Erreur.h"
#include "Session.h"

#include <cstdint>
#include <new>

namespace ccam {

template <class F>
std::int32_t frontiere(const char *pointEntree, F &&corps) noexcept
{
    try {
        try {
            return corps();
        } catch (const ErreurMoteur &e) {
            session().derniereErreur = e.what();
            return e.code();
        } catch (const std::bad_alloc &) {
            session().derniereErreur = std::string("Mémoire insuffisante (") + pointEntree + ")";
            return kMemoireEpuisee;
        } catch (const std::exception &e) {
            session().derniereErreur = std::string("Erreur interne du moteur CCAM (") + pointEntree + ") : " + e.what();
            return kErreurInterne;
        } catch (...) {
            session().derniereErreur = std::string("Erreur interne du moteur CCAM (") + pointEntree + ")";
            return kErreurInterne;
        }
    } catch (...) {
        // Even the error text could not be kept.
        return kMemoireEpuisee;
    }
}

} // namespace ccam
