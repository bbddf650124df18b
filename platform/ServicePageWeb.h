#pragma once

#include "ccam_selector_export.h"

#include <QString>

// Opens a web page in the user's browser.
class CCAM_SELECTOR_API ServicePageWeb {
public:
    virtual ~ServicePageWeb(); // out of line: one vtable, in the library
    virtual void ouvrir(const QString &adresse) = 0;
};
