#pragma once

#include <QDate>

// The clock, for "today".
class ServiceDate {
public:
    virtual ~ServiceDate() = default;
    virtual QDate aujourdhui() const = 0;
};
