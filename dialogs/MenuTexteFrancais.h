#pragma once

// The right-click menu of a text box is Qt's, in English unless the host has
// installed Qt's translations: its entries are given their French texts, Qt's
// own (qtbase_fr.qm) when the file is there, ours otherwise.

class QMenu;
class QWidget;

namespace MenuTexteFrancais {

// Renames the entries of a text box's standard menu still in Qt's English;
// `contexte` is the class whose texts Qt's translation file holds them under.
void traduire(QMenu *menu, const char *contexte = "QLineEdit");

// Every line edit and plain text box inside `fenetre` shows its menu in French.
void installerDans(QWidget *fenetre);

} // namespace MenuTexteFrancais
