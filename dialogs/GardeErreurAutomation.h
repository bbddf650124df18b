#pragma once

// An AutomationError must not cross Qt's event loop: a dialog runs its
// handlers through proteger(), which keeps the first error met, lets the
// dialog forget its choice and closes it with nothing chosen.

#include "AutomationError.h"

#include <functional>
#include <optional>

class QDialog;

class GardeErreurAutomation {
public:
    GardeErreurAutomation(QDialog &dialogue, std::function<void()> oublierChoix);

    template <class F> void proteger(F &&gestionnaire)
    {
        try {
            gestionnaire();
        } catch (const AutomationError &erreur) {
            abandonner(erreur);
        }
    }

    const std::optional<AutomationError> &erreur() const { return m_erreur; }
    void oublier() { m_erreur.reset(); }

private:
    void abandonner(const AutomationError &erreur);

    QDialog &m_dialogue;
    std::function<void()> m_oublierChoix;
    std::optional<AutomationError> m_erreur;
};
