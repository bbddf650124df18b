#pragma once

#include "ccam_selector_export.h"

#include "ServiceActesFrequents.h"
#include "ServiceDate.h"
#include "ServiceMessages.h"
#include "ServicePageWeb.h"
#include "ServicePointeur.h"

#include <memory>

// The installed platform services. Each starts as its Qt implementation; a
// test (or a host) installs its own. With no message service installed and a
// platform without a screen ("offscreen", "minimal"), messages() writes
// "[critical|exclamation|information] title: text" to standard error and
// returns, as no one could close a modal box.
namespace Services {

CCAM_SELECTOR_API ServiceMessages &messages();
CCAM_SELECTOR_API ServiceDate &date();
CCAM_SELECTOR_API ServicePointeur &pointeur();
CCAM_SELECTOR_API ServicePageWeb &pageWeb();
// By default the SQLite store that CCAM_ACTES_FREQUENTS names (unset or empty:
// the default place; "0": ActesFrequentsAucun; otherwise that file).
CCAM_SELECTOR_API ServiceActesFrequents &actesFrequents();

// Installing nullptr puts the Qt implementation back.
CCAM_SELECTOR_API void installer(std::unique_ptr<ServiceMessages> service);
CCAM_SELECTOR_API void installer(std::unique_ptr<ServiceDate> service);
CCAM_SELECTOR_API void installer(std::unique_ptr<ServicePointeur> service);
CCAM_SELECTOR_API void installer(std::unique_ptr<ServicePageWeb> service);
// nullptr puts the store CCAM_ACTES_FREQUENTS names back.
CCAM_SELECTOR_API void installer(std::unique_ptr<ServiceActesFrequents> service);

// The SQLite store kept in `chemin` (relative to the current folder), or at the
// default place when `chemin` is empty:
// <generic data folder>/ccam-selector/actes-frequents.sqlite.
CCAM_SELECTOR_API std::unique_ptr<ServiceActesFrequents> actesFrequentsSQLite(const QString &chemin);

} // namespace Services
