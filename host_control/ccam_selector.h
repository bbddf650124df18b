#pragma once

#include "ccam_selector_export.h"

// Version of the component library, "1.03", for a host to check at run time.
extern "C" CCAM_SELECTOR_API const char *ccam_selector_version(void);
