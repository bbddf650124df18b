#pragma once

// The right-click menu of a text box is Qt's, in English unless the host has
// installed Qt's translations: its entries are given their French texts.

class QMenu;
class QWidget;

namespace MenuTexteFrancais {

// Renames the entries of a text box's standard menu still in Qt's English.
void traduire(QMenu *menu);

// Every line edit and plain text box inside `fenetre` shows its menu in French.
void installerDans(QWidget *fenetre);

} // namespace MenuTexteFrancais
