#pragma once

#include <QString>

// Without fonts Qt draws empty boxes and nothing fails: the screenshots check
// that Arial resolves to a family the font database really holds (Liberation
// Sans here). Returns that family, or "" with `erreur` set.
QString FamilleReellePourArial(QString &erreur);
