#include "frmSelectTopographie.h"

frmSelectTopographie &frmSelectTopographie::instance()
{
    // Never destroyed: a widget must not outlive QApplication's teardown.
    static frmSelectTopographie *const partage = new frmSelectTopographie;
    return *partage;
}
