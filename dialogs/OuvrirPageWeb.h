#pragma once

#include <QString>

// Asks the system to open an address in the user's browser. Whether it
// worked is not reported.
void OuvrirPageWeb(const QString &adresse);
