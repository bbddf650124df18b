#include "frmSelectModeAcces.h"

frmSelectModeAcces &frmSelectModeAcces::instance()
{
    // Never destroyed: a widget must not outlive QApplication's teardown.
    static frmSelectModeAcces *const partage = new frmSelectModeAcces;
    return *partage;
}
