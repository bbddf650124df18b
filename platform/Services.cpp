/*
 * Keeps one process-wide slot per service interface and hands out a reference to what the slot
 * holds, building the default on request when it is empty. Installing moves another object into
 * the slot and destroys the previous one, so a reference obtained before an install must not be
 * used after it. Messages take a side path when their slot is empty and the platform has no
 * screen.
 */
#include "Services.h"

#include "ActesFrequentsSQLite.h"
#include "MagasinActesFrequents.h"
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

template <typename T> struct Construction {
    static std::unique_ptr<T> creer() { return std::make_unique<T>(); }
};

// The store the environment names, built at its first use.
struct ActesFrequentsSelonEnvironnement {
    static std::unique_ptr<ServiceActesFrequents> creer()
    {
        const QString valeur = qEnvironmentVariable("CCAM_ACTES_FREQUENTS");
        // Just the exact text "0" selects this branch: "00" would be taken as a file path, and an
        // unset variable reads as empty, which leads to the default place.
        if (valeur == QLatin1String("0"))
            return std::make_unique<ActesFrequentsAucun>();
        return actesFrequentsSQLite(valeur);
    }
};

// The installed service of one kind, its default implementation until another
// is installed; one per kind for the whole process.
template <typename Interface, typename Defaut> class Emplacement {
public:
    static Interface &courant()
    {
        // Also true after remplacer() was given an empty pointer, so the default is built again
        // then, not only at the first use.
        if (!installe())
            installe() = Defaut::creer();
        return *installe();
    }
    static void remplacer(std::unique_ptr<Interface> service) { installe() = std::move(service); }
    static std::unique_ptr<Interface> &installe()
    {
        // Each instantiation of the template has its own static, created at the first call, so a
        // service can be installed before or after the others are used.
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
        // The two-character line end comes first in the pattern, so it gives one separator and not
        // two: "a\r\nb" becomes "a / b".
        t.replace(QRegularExpression(QStringLiteral("\r\n|\r|\n")), QStringLiteral(" / "));
        // The three-argument arg() substitutes in a single pass, so a "%3" inside the title stays
        // as it is instead of being replaced by the text.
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

using Messages = Emplacement<ServiceMessages, Construction<ServiceMessagesQt>>;
using Date = Emplacement<ServiceDate, Construction<ServiceDateQt>>;
using Pointeur = Emplacement<ServicePointeur, Construction<ServicePointeurQt>>;
using PageWeb = Emplacement<ServicePageWeb, Construction<ServicePageWebQt>>;
using ActesFrequents = Emplacement<ServiceActesFrequents, ActesFrequentsSelonEnvironnement>;

} // namespace

ServiceMessages &messages()
{
    // Looks into the slot without filling it, as courant() would build the modal version. The
    // console object stays outside the slot, so an installed service wins even without a screen.
    if (!Messages::installe() && sansEcran()) {
        static MessagesSurErreurStandard console;
        return console;
    }
    return Messages::courant();
}
ServiceDate &date() { return Date::courant(); }
ServicePointeur &pointeur() { return Pointeur::courant(); }
ServicePageWeb &pageWeb() { return PageWeb::courant(); }
ServiceActesFrequents &actesFrequents() { return ActesFrequents::courant(); }

// The argument's type picks the slot. A bare nullptr would be ambiguous between these overloads:
// pass an empty unique_ptr of the wanted interface.
void installer(std::unique_ptr<ServiceMessages> service) { Messages::remplacer(std::move(service)); }
void installer(std::unique_ptr<ServiceDate> service) { Date::remplacer(std::move(service)); }
void installer(std::unique_ptr<ServicePointeur> service) { Pointeur::remplacer(std::move(service)); }
void installer(std::unique_ptr<ServicePageWeb> service) { PageWeb::remplacer(std::move(service)); }
void installer(std::unique_ptr<ServiceActesFrequents> service) { ActesFrequents::remplacer(std::move(service)); }

std::unique_ptr<ServiceActesFrequents> actesFrequentsSQLite(const QString &chemin)
{
    if (chemin.isEmpty())
        return std::make_unique<ActesFrequentsSQLite>(MagasinActesFrequents::cheminParDefaut(), true);
    return std::make_unique<ActesFrequentsSQLite>(chemin, false);
}

} // namespace Services
