#pragma once

#include <QString>

// ccam-demo --screenshot DIR: drives the demo host through Start on an act of
// the database that has a note, a price and a grouping, and writes
// selection.png, selection-bulle.png (a tree tooltip), about.png, zoom.png
// and demo-host.png into DIR; then runs Start again for a practitioner of a
// restricted specialty and writes selection-specialite.png.
// Returns the process's exit code: 0 when all six were written.
int EcrireCaptures(const QString &dossier, const QString &cheminIni);
