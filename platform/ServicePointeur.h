#pragma once

// The screen's mouse pointer: busy (hourglass) or normal.
class ServicePointeur {
public:
    virtual ~ServicePointeur() = default;
    virtual void occupe() = 0;
    virtual void normal() = 0;
};
