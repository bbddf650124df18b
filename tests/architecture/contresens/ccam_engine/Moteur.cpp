// The engine may include the interface header, nothing else of the component.
#include "ccam_K4.h"
#include "Bas.h"
