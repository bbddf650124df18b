#pragma once

// Keyboard shortcuts of the four search modes: Ctrl+1 to Ctrl+4, and the
// same keys of a French keyboard without Shift (Ctrl+&, Ctrl+é, Ctrl+",
// Ctrl+'), anywhere in the window.

#include <QString>

#include <functional>

class QWidget;

namespace RaccourcisModes {

// `choisir` receives the mode's index, 0 to 3.
void installer(QWidget *fenetre, std::function<void(int)> choisir);

// The tooltip of a mode's option, which names its shortcut.
QString bulle(int mode);

} // namespace RaccourcisModes
