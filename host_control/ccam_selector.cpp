// The shared library hosts link: the control and everything below it.

#include "ccam_selector.h"

extern "C" const char *ccam_selector_version(void) { return CCAM_SELECTOR_VERSION; }
