#pragma once

// The Qt application the controls need, and the one thread they run on.

namespace interface_c {

// CCAM_CTL_OK when the calling thread may use controls; creates the
// application first when the process has none and `creer` is true.
int verifieApplication(bool creer);

} // namespace interface_c
