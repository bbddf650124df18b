/*
 * Binds two key combinations per search mode to one callback, and builds the tooltip text that
 * names the first of them.
 */
#include "RaccourcisModes.h"

#include <QKeySequence>
#include <QShortcut>
#include <QWidget>

namespace RaccourcisModes {

namespace {
// The digit keys of a French keyboard give these characters without Shift.
constexpr Qt::Key ChiffresFrancais[4] = {Qt::Key_Ampersand, Qt::Key_Eacute, Qt::Key_QuoteDbl, Qt::Key_Apostrophe};
} // namespace

void installer(QWidget *fenetre, std::function<void(int)> choisir)
{
    for (int mode = 0; mode < 4; ++mode) {
        // Relies on the digit key codes being consecutive: mode 1 gives Key_2 and Key_Eacute.
        for (const Qt::Key touche : {Qt::Key(Qt::Key_1 + mode), ChiffresFrancais[mode]}) {
            auto *raccourci = new QShortcut(QKeySequence(Qt::CTRL | touche), fenetre);
            raccourci->setContext(Qt::WindowShortcut);
            // Each connection holds its own copy of the callback and ends with the window, which
            // also owns the shortcut.
            QObject::connect(raccourci, &QShortcut::activated, fenetre, [choisir, mode] { choisir(mode); });
        }
    }
}

QString bulle(int mode) { return QStringLiteral("Raccourci clavier : Ctrl+%1").arg(mode + 1); }

} // namespace RaccourcisModes
