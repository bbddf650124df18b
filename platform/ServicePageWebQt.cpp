/*
 * Parses the address tolerantly, then hands it to the desktop's opener.
 */
#include "ServicePageWebQt.h"

#include <QDesktopServices>
#include <QUrl>

void ServicePageWebQt::ouvrir(const QString &adresse)
{
    QDesktopServices::openUrl(QUrl(adresse, QUrl::TolerantMode));
}
