#pragma once

#include "ccam_selector_export.h"

#include <QString>

// Modal message boxes with an OK button. A test installs one that records the
// boxes and answers at once.
class CCAM_SELECTOR_API ServiceMessages {
public:
    enum class Icone { Critique, Exclamation, Information };

    virtual ~ServiceMessages(); // out of line: one vtable, in the library
    // Returns when the user has closed the box.
    virtual void afficher(Icone icone, const QString &titre, const QString &texte) = 0;
};
