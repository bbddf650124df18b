#pragma once

// Texts come from the engine, which may hand over anything: a text box lays
// out one long line in a time that grows with the square of its length (a
// megabyte froze the detail panel for half a minute). What no real CCAM text
// comes near (its longest note has some 3,000 characters) is cut, and the
// cut says so at the end of what is shown.

#include <QString>

namespace TexteBorne {

// Characters shown at most, the notice of the cut included.
constexpr qsizetype Maximum = 20000;

// The text as it is when it fits; otherwise its start and a line saying how
// long the whole text was. Never longer than Maximum, so bounding a bounded
// text changes nothing.
QString borne(const QString &texte);

} // namespace TexteBorne
