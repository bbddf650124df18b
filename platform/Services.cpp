#include "Services.h"

#include "ServiceDateQt.h"
#include "ServiceMessagesQt.h"
#include "ServicePageWebQt.h"
#include "ServicePointeurQt.h"

#include <QGuiApplication>
#include <QRegularExpression>

#include <cstdio>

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
    static std::unique_ptr<Interface> &installe()
    {
        static std::unique_ptr<Interface> service;
        return service;
    }
};

// Without a screen (a server, a batch job) a modal box is a window nobody can
// close: the message goes to standard error, one line, and the call returns.
class MessagesSurErreurStandard : public ServiceMessages {
public:
    void afficher(Icone icone, const QString &titre, const QString &texte) override
    {
        const char *nom = icone == Icone::Critique      ? "critical"
                          : icone == Icone::Exclamation ? "exclamation"
                                                        : "information";
        QString t = texte;
        t.replace(QRegularExpression(QStringLiteral("\r\n|\r|\n")), QStringLiteral(" / "));
        const QByteArray ligne =
            QStringLiteral("[%1] %2: %3\n").arg(QLatin1String(nom), titre, t).toUtf8();
        std::fwrite(ligne.constData(), 1, static_cast<size_t>(ligne.size()), stderr);
        std::fflush(stderr);
    }
};

bool sansEcran()
{
    const QString plateforme = QGuiApplication::platformName();
    return plateforme == QLatin1String("offscreen") || plateforme == QLatin1String("minimal");
}

using Messages = Emplacement<ServiceMessages, ServiceMessagesQt>;
using Date = Emplacement<ServiceDate, ServiceDateQt>;
using Pointeur = Emplacement<ServicePointeur, ServicePointeurQt>;
using PageWeb = Emplacement<ServicePageWeb, ServicePageWebQt>;

} // namespace

ServiceMessages &messages()
{
    if (!Messages::installe() && sansEcran()) {
        static MessagesSurErreurStandard console;
        return console;
    }
    return Messages::courant();
}
ServiceDate &date() { return Date::courant(); }
ServicePointeur &pointeur() { return Pointeur::courant(); }
ServicePageWeb &pageWeb() { return PageWeb::courant(); }

void installer(std::unique_ptr<ServiceMessages> service) { Messages::remplacer(std::move(service)); }
void installer(std::unique_ptr<ServiceDate> service) { Date::remplacer(std::move(service)); }
void installer(std::unique_ptr<ServicePointeur> service) { Pointeur::remplacer(std::move(service)); }
void installer(std::unique_ptr<ServicePageWeb> service) { PageWeb::remplacer(std::move(service)); }

} // namespace Services
