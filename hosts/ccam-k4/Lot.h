#pragma once

#include <QString>
#include <QStringList>

#include <cstdio>

class ctlCCAM_K4;
class MessagesSurErreur;

// Batch work: for each act code read from `codes` (one a line), sets
// CodeCCAMSelected, calls each method in order and writes one line on `sortie`:
// the code, then each result, separated by tabs. A method ending on an
// automation error leaves its field empty and the batch goes on. Boxes and
// errors go to `erreurs`, each line starting with the code and a tab.
// Returns true when no method ended on an automation error.
bool executeLot(ctlCCAM_K4 &controle, std::FILE *codes, const QStringList &methodes, MessagesSurErreur &messages,
                std::FILE *sortie, std::FILE *erreurs);

// A result as one field of a tab-separated line: tabs and line breaks become spaces.
QString champ(QString texte);
