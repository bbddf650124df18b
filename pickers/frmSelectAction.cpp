#include "frmSelectAction.h"

frmSelectAction &frmSelectAction::instance()
{
    // Never destroyed: a widget must not outlive QApplication's teardown.
    static frmSelectAction *const partage = new frmSelectAction;
    return *partage;
}
