#pragma once

#include "ccam_selector_export.h"

// The screen's mouse pointer: busy (hourglass) or normal.
class CCAM_SELECTOR_API ServicePointeur {
public:
    virtual ~ServicePointeur(); // out of line: one vtable, in the library
    virtual void occupe() = 0;
    virtual void normal() = 0;
};
