#pragma once

// The synthesis code display: seven characters, the letters (or "-" for any)
// of positions 1 to 4 of a CCAM code at 1, 3, 5 and 7, spaces between. These
// routines build it and read it; the dialog only moves texts in and out.

#include <QString>

namespace CodeSynthese {

inline const QString Vide = QStringLiteral("- - - -");

// The display with its part rewritten from a label's tag ("" gives "-").
QString AvecTopographie(const QString &affichage, const QString &tag);
QString AvecAction(const QString &affichage, const QString &tag);
QString AvecModeAcces(const QString &affichage, const QString &tag);

// The display built from the three labels' tags.
QString DesTags(const QString &topographie, const QString &action, const QString &modeAcces);

// The display made of the letters typed: surrounding spaces removed, the
// others read as "-"; "" for no letter or more than four.
QString DeLaSaisie(const QString &saisie);

// What the entry box holds once a text is typed or pasted into it: spaces
// become "-", every other character upper case without accent.
QString SaisieNormalisee(const QString &texte);

// The criteria sent to the engine. Positions left as "-" are dropped, except
// a second topography letter without the first, sent as "-" and the letter so
// that it is not read as a first letter.
struct Criteres {
    QString topographie, action, modeAcces;
    bool vides() const { return topographie.isEmpty() && action.isEmpty() && modeAcces.isEmpty(); }
};
Criteres CriteresDe(const QString &affichage);

} // namespace CodeSynthese
