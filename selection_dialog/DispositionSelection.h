#pragma once

// How the selection dialog's controls follow its size: which control grows
// with the extra width and height, which moves, which stays.

class DispositionExtensible;
class QWidget;

namespace DispositionSelection {

// Registers the controls found by name under `dialogue`, at their design places.
void enregistrer(DispositionExtensible &disposition, const QWidget *dialogue);

} // namespace DispositionSelection
