#pragma once

#include "Services.h"

// The busy pointer for the life of the object: the normal one comes back on
// every way out of the scope, an exception included.
class PointeurOccupe {
public:
    PointeurOccupe() { Services::pointeur().occupe(); }
    ~PointeurOccupe() { Services::pointeur().normal(); }
    PointeurOccupe(const PointeurOccupe &) = delete;
    PointeurOccupe &operator=(const PointeurOccupe &) = delete;
};
