#pragma once

#include "ccam_selector_export.h"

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

// Installing nullptr puts the Qt implementation back.
CCAM_SELECTOR_API void installer(std::unique_ptr<ServiceMessages> service);
CCAM_SELECTOR_API void installer(std::unique_ptr<ServiceDate> service);
CCAM_SELECTOR_API void installer(std::unique_ptr<ServicePointeur> service);
CCAM_SELECTOR_API void installer(std::unique_ptr<ServicePageWeb> service);

} // namespace Services
