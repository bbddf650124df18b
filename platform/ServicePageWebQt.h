/*
 * Implements the page-opening interface with one stateless override built on Qt.
 */
#pragma once

#include "ServicePageWeb.h"

// The desktop's browser.
class ServicePageWebQt : public ServicePageWeb {
public:
    void ouvrir(const QString &adresse) override;
};
