#pragma once

// Version of the component library, "1.03", for a host to check at run time.
extern "C" const char *ccam_selector_version(void);
