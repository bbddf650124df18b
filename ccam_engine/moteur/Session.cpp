/*
 * Keeps the one session state that all callers share, built on first use, and gives out its open
 * database or throws.
 */
#include "Session.h"

#include "Erreur.h"

namespace ccam {

Session &session()
{
    static Session instance;
    return instance;
}

Base &baseOuverte(const char *pointEntree)
{
    Session &s = session();
    if (!s.base)
        throw ErreurMoteur(kNonConnecte, std::string("Base CCAM non ouverte : appel de ") + pointEntree +
                                             " sans connexion (Connection_CCAM_K4)");
    return *s.base;
}

} // namespace ccam
