// Tests may include anything.
#include "frmHaut.h"
#include "Bas.h"
