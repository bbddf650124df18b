#pragma once

#include "ccam_selector_export.h"

#include <QDate>

// The clock, for "today".
class CCAM_SELECTOR_API ServiceDate {
public:
    virtual ~ServiceDate(); // out of line: one vtable, in the library
    virtual QDate aujourdhui() const = 0;
};
