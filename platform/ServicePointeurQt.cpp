#include "ServicePointeurQt.h"

#include <QApplication>
#include <QCursor>

void ServicePointeurQt::occupe()
{
    // Setting the pointer twice leaves it busy once, as a single screen pointer would.
    if (m_poses > 0)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ++m_poses;
}

void ServicePointeurQt::normal()
{
    if (m_poses == 0)
        return;
    QApplication::restoreOverrideCursor();
    --m_poses;
}
