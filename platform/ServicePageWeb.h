#pragma once

#include <QString>

// Opens a web page in the user's browser.
class ServicePageWeb {
public:
    virtual ~ServicePageWeb() = default;
    virtual void ouvrir(const QString &adresse) = 0;
};
