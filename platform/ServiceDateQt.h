#pragma once

#include "ServiceDate.h"

// The system clock, in local time.
class ServiceDateQt : public ServiceDate {
public:
    QDate aujourdhui() const override;
};
