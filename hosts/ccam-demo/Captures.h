#pragma once

#include <QString>

// ccam-demo --screenshot DIR: drives the demo host through Start on an act of
// the database that has a note, a price and a grouping, and writes
// selection.png, about.png, zoom.png and demo-host.png into DIR.
// Returns the process's exit code: 0 when all four were written.
int EcrireCaptures(const QString &dossier, const QString &cheminIni);
