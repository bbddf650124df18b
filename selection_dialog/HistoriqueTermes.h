#pragma once

class QComboBox;
class QString;

// The terms last searched in a term box, as the box's own items: for the life
// of the process only, never written anywhere (a term may be a patient's name).
namespace HistoriqueTermes {

constexpr int TermesGardes = 15;

// The box's items as the history needs them: its typed text never completed
// from them.
void preparer(QComboBox *boite);
// `terme` (trimmed, not empty) goes first; an earlier equal term (case aside)
// goes, and so does the oldest beyond 15. The text being edited is kept.
void retenir(QComboBox *boite, const QString &terme);

} // namespace HistoriqueTermes
