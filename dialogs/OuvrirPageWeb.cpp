/*
 * Passes the address unchanged to the page service that Services supplies.
 */
#include "OuvrirPageWeb.h"

#include "Services.h"

void OuvrirPageWeb(const QString &adresse)
{
    Services::pageWeb().ouvrir(adresse);
}
