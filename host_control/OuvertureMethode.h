#pragma once

// The opening every public method of the control begins with: the settings it
// copies into the module first, then the engine opened; closed when the object
// goes, if and only if it was opened. Each method then takes its own next
// steps (date, act) in its own order.

#include "AccesMoteurCCAM.h"

#include <QString>

#include <cstdint>
#include <optional>

class ctlCCAM_K4;

class OuvertureMethode {
public:
    // The lookups: gUseSrt, then the opening.
    static OuvertureMethode recherche(const ctlCCAM_K4 &controle) { return {controle, Sorte::Recherche}; }
    // Start: gUseSrt and gGrilleTarifaire, then the opening.
    static OuvertureMethode tarifs(const ctlCCAM_K4 &controle) { return {controle, Sorte::Tarifs}; }
    // The three price methods: as tarifs(), then, once open, gDateReference
    // from DateReference (today when it is empty).
    static OuvertureMethode prix(const ctlCCAM_K4 &controle) { return {controle, Sorte::Prix}; }

    OuvertureMethode(const OuvertureMethode &) = delete;
    OuvertureMethode &operator=(const OuvertureMethode &) = delete;

    bool ouverte() const { return m_connexion->ouverte(); }

private:
    enum class Sorte { Recherche, Tarifs, Prix };
    OuvertureMethode(const ctlCCAM_K4 &controle, Sorte sorte);

    std::optional<ConnexionMoteurCCAM> m_connexion;
};

// gCodeActe := the act as the host wrote it (no trimming, no change of case);
// false when it is empty.
bool CopieActe(const QString &code);
