#pragma once

#include "ServicePointeur.h"

// The application's override cursor: the wait cursor while busy.
class ServicePointeurQt : public ServicePointeur {
public:
    void occupe() override;
    void normal() override;

private:
    int m_poses = 0; // override cursors we pushed, so normal() never pops a host's own
};
