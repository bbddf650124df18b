#pragma once

#include <QString>

// Finds, in the database of a SESAM.ini, the first act of the classification
// (depth first, in the engine's order) that has a note, a price in `grille`
// at `date` and a grouping code, so the selection screenshot shows a full
// detail panel. Talks to the engine directly, before the control opens it.
// Returns "" with `erreur` set when no such act is found.
QString ActeDemonstration(const QString &cheminIni, const QString &grille, const QString &date, QString &erreur);
