// Message boxes handed to a host's function.

#include "ApplicationC.h"
#include "ErreurC.h"
#include "Services.h"
#include "ccam_selector_c.h"

#include <QCoreApplication>

#include <memory>

namespace {

// Adapts the host's C function to ServiceMessages, so that a box the control shows becomes one
// call of that function.
class MessagesParFonction : public ServiceMessages {
public:
    MessagesParFonction(ccam_ctl_fonction_message fonction, void *donnee) : m_fonction(fonction), m_donnee(donnee) {}

    void afficher(Icone icone, const QString &titre, const QString &texte) override
    {
        // Any icon other than the first two is passed as information.
        const int i = icone == Icone::Critique      ? CCAM_CTL_ICONE_CRITIQUE
                      : icone == Icone::Exclamation ? CCAM_CTL_ICONE_EXCLAMATION
                                                    : CCAM_CTL_ICONE_INFORMATION;
        // The UTF-8 buffers are temporaries that die at the end of this statement; a host that
        // wants to keep a text must copy it during the call.
        m_fonction(m_donnee, i, titre.toUtf8().constData(), texte.toUtf8().constData());
    }

private:
    ccam_ctl_fonction_message m_fonction;
    // Handed back untouched and never freed here: it must stay valid while this object is
    // installed.
    void *m_donnee;
};

} // namespace

extern "C" CCAM_CTL_API int ccam_ctl_messages(ccam_ctl_fonction_message fonction, void *donnee)
{
    // Boxes are shown on the application's thread: the function is called there.
    if (QCoreApplication::instance() != nullptr)
        if (const int r = interface_c::verifieApplication(false); r != CCAM_CTL_OK)
            return r;
    if (fonction == nullptr)
        Services::installer(std::unique_ptr<ServiceMessages>());
    else
        Services::installer(std::make_unique<MessagesParFonction>(fonction, donnee));
    return interface_c::reussite();
}
