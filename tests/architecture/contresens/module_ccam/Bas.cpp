// Runs upwards: the dialog is above this folder.
#include "Bas.h"
#include "frmHaut.h"
