#include "Services.h"

#include "ServiceDateQt.h"
#include "ServiceMessagesQt.h"
#include "ServicePageWebQt.h"
#include "ServicePointeurQt.h"

ServiceMessages::~ServiceMessages() = default;
ServiceDate::~ServiceDate() = default;
ServicePointeur::~ServicePointeur() = default;
ServicePageWeb::~ServicePageWeb() = default;

namespace Services {
namespace {

// The installed service of one kind, its Qt implementation until another is
// installed; one per kind for the whole process.
template <typename Interface, typename Qt> class Emplacement {
public:
    static Interface &courant()
    {
        if (!installe())
            installe() = std::make_unique<Qt>();
        return *installe();
    }
    static void remplacer(std::unique_ptr<Interface> service) { installe() = std::move(service); }

private:
    static std::unique_ptr<Interface> &installe()
    {
        static std::unique_ptr<Interface> service;
        return service;
    }
};

using Messages = Emplacement<ServiceMessages, ServiceMessagesQt>;
using Date = Emplacement<ServiceDate, ServiceDateQt>;
using Pointeur = Emplacement<ServicePointeur, ServicePointeurQt>;
using PageWeb = Emplacement<ServicePageWeb, ServicePageWebQt>;

} // namespace

ServiceMessages &messages() { return Messages::courant(); }
ServiceDate &date() { return Date::courant(); }
ServicePointeur &pointeur() { return Pointeur::courant(); }
ServicePageWeb &pageWeb() { return PageWeb::courant(); }

void installer(std::unique_ptr<ServiceMessages> service) { Messages::remplacer(std::move(service)); }
void installer(std::unique_ptr<ServiceDate> service) { Date::remplacer(std::move(service)); }
void installer(std::unique_ptr<ServicePointeur> service) { Pointeur::remplacer(std::move(service)); }
void installer(std::unique_ptr<ServicePageWeb> service) { PageWeb::remplacer(std::move(service)); }

} // namespace Services
