/*
 * Copies a control's settings and act code into the calling thread's ModuleCCAM variables, and
 * opens the engine between those steps.
 */
#include "OuvertureMethode.h"

#include "ModuleCCAM.h"
#include "ctlCCAM_K4.h"

OuvertureMethode::OuvertureMethode(const ctlCCAM_K4 &controle, Sorte sorte)
{
    ModuleCCAM::gUseSrt = controle.UseSrt();
    if (sorte != Sorte::Recherche)
        ModuleCCAM::gGrilleTarifaire = controle.GrilleTarifaire();
    m_connexion.emplace(controle.UseSrt(), controle.CheminSESAMIni());
    // When the opening fails, gDateReference keeps the value of an earlier call.
    if (sorte == Sorte::Prix && m_connexion->ouverte())
        ModuleCCAM::gDateReference = ModuleCCAM::DateReferenceOuAujourdhui(controle.DateReference());
}

bool CopieActe(const QString &code)
{
    ModuleCCAM::gCodeActe = code;
    return !ModuleCCAM::gCodeActe.isEmpty();
}
