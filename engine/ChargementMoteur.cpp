#include "ChargementMoteur.h"

#include "AccesMoteurCCAM.h"
#include "ccam_K4.h"

#include <dlfcn.h>

namespace ccam_K4 {
namespace detail {
namespace {

void *&poignee()
{
    static void *h = nullptr;
    return h;
}

void *charge() noexcept
{
    if (poignee() == nullptr) {
        // The bare name: LD_LIBRARY_PATH first, then the RUNPATH of the object
        // holding this code (the component library), so an engine of the same
        // name can be swapped in.
        poignee() = dlopen(CCAM_K4_LIBRARY_NAME, RTLD_NOW | RTLD_LOCAL);
        if (poignee() == nullptr)
            dlerror(); // its text is translated and says nothing we do not say ourselves
    }
    return poignee();
}

} // namespace

void *bibliotheque()
{
    void *h = charge();
    if (h == nullptr)
        throw AutomationError(AutomationError::FichierIntrouvable,
                              QStringLiteral("Impossible de charger la bibliothèque du moteur CCAM « %1 »")
                                  .arg(QLatin1String(CCAM_K4_LIBRARY_NAME)));
    return h;
}

void *chercheEntree(const char *nom) noexcept
{
    void *h = charge();
    if (h == nullptr)
        return nullptr;
    dlerror();
    void *adresse = dlsym(h, nom);
    dlerror();
    return adresse;
}

void entreeIntrouvable(const char *nom)
{
    throw AutomationError(AutomationError::PointEntreeIntrouvable,
                          QStringLiteral("Point d'entrée « %1 » introuvable dans la bibliothèque du moteur CCAM « %2 »")
                              .arg(QLatin1String(nom), QLatin1String(CCAM_K4_LIBRARY_NAME)));
}

} // namespace detail

bool EntreeDisponible(const char *entryPoint) { return detail::chercheEntree(entryPoint) != nullptr; }

} // namespace ccam_K4
