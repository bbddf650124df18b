#include "ctlCCAM_K4.h"

#include "frmSelectCCAM.h"

#include <QApplication>
#include <QTimer>

ctlCCAM_K4::ctlCCAM_K4(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ctlCCAM_K4"));
    // A Qt host idles in its event loop before the first Start: the dialog is
    // built then, not within that Start. A host without a loop never runs it.
    static bool premier = true;
    if (premier && qobject_cast<QApplication *>(QCoreApplication::instance()) != nullptr) {
        premier = false;
        QTimer::singleShot(250, QCoreApplication::instance(), [] { frmSelectCCAM::prechauffer(); });
    }
}
