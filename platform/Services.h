#pragma once

#include "ServiceDate.h"
#include "ServiceMessages.h"
#include "ServicePageWeb.h"
#include "ServicePointeur.h"

#include <memory>

// The installed platform services. Each starts as its Qt implementation; a
// test (or a host without a screen) installs its own.
namespace Services {

ServiceMessages &messages();
ServiceDate &date();
ServicePointeur &pointeur();
ServicePageWeb &pageWeb();

// Installing nullptr puts the Qt implementation back.
void installer(std::unique_ptr<ServiceMessages> service);
void installer(std::unique_ptr<ServiceDate> service);
void installer(std::unique_ptr<ServicePointeur> service);
void installer(std::unique_ptr<ServicePageWeb> service);

} // namespace Services
