#pragma once

#include <QString>

// ccam-demo --screenshot DIR: drives the demo host through Start on an act of
// the database that has a note, a price and a grouping, and writes a picture
// of each window and search mode it passes through into DIR (docs/demo.md
// lists them). Returns the process's exit code: 0 when all were written.
// `bavard` (--verbose) also writes the font family drawn for Arial and the act.
int EcrireCaptures(const QString &dossier, const QString &cheminIni, bool bavard = false);
