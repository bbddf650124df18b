#include "Services.h"

#include "ServiceDateQt.h"
#include "ServiceMessagesQt.h"
#include "ServicePageWebQt.h"
#include "ServicePointeurQt.h"

namespace Services {
namespace {

// The installed service of one kind, the Qt one until another is installed.
template <typename Interface, typename Qt> struct Emplacement {
    std::unique_ptr<Interface> installe;
    Interface &courant()
    {
        if (!installe)
            installe = std::make_unique<Qt>();
        return *installe;
    }
    void remplacer(std::unique_ptr<Interface> service) { installe = std::move(service); }
};

Emplacement<ServiceMessages, ServiceMessagesQt> &messagesInstalles()
{
    static Emplacement<ServiceMessages, ServiceMessagesQt> e;
    return e;
}
Emplacement<ServiceDate, ServiceDateQt> &dateInstallee()
{
    static Emplacement<ServiceDate, ServiceDateQt> e;
    return e;
}
Emplacement<ServicePointeur, ServicePointeurQt> &pointeurInstalle()
{
    static Emplacement<ServicePointeur, ServicePointeurQt> e;
    return e;
}
Emplacement<ServicePageWeb, ServicePageWebQt> &pageWebInstallee()
{
    static Emplacement<ServicePageWeb, ServicePageWebQt> e;
    return e;
}

} // namespace

ServiceMessages &messages() { return messagesInstalles().courant(); }
ServiceDate &date() { return dateInstallee().courant(); }
ServicePointeur &pointeur() { return pointeurInstalle().courant(); }
ServicePageWeb &pageWeb() { return pageWebInstallee().courant(); }

void installer(std::unique_ptr<ServiceMessages> service) { messagesInstalles().remplacer(std::move(service)); }
void installer(std::unique_ptr<ServiceDate> service) { dateInstallee().remplacer(std::move(service)); }
void installer(std::unique_ptr<ServicePointeur> service) { pointeurInstalle().remplacer(std::move(service)); }
void installer(std::unique_ptr<ServicePageWeb> service) { pageWebInstallee().remplacer(std::move(service)); }

} // namespace Services
