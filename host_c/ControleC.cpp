// The control's functions of the C interface, over its dispatch table.

#include "ApplicationC.h"
#include "ErreurC.h"
#include "Services.h"
#include "ccam_selector.h"
#include "ccam_selector_c.h"
#include "ctlCCAM_K4.h"

#include <QCoreApplication>

#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <new>

// The handle a host holds. It owns the widget, so deleting the handle deletes the control with it.
struct ccam_ctl {
    std::unique_ptr<ctlCCAM_K4> controle;
    // Set by appel() for the duration of Start and read there and in ccam_ctl_detruire();
    // g_startsEnCours counts the same state over all controls.
    bool enStart = false;
};

using namespace interface_c;

namespace {

// Controls of this interface inside Start: the practitioner's store must not
// change under an open dialog.
int g_startsEnCours = 0;

// An id that is in no row counts as no method, so appel() does not refuse it as busy and the
// dispatch table gives the error.
bool estMethode(int32_t id)
{
    for (const auto &m : ctlCCAM_K4::Membres())
        if (m.id == id)
            return !m.propriete;
    return false;
}

// A control and, where the call needs one, its value or output.
int verifie(ccam_ctl *c, const void *valeur)
{
    if (c == nullptr || valeur == nullptr)
        return echec(CCAM_CTL_ERREUR_ARGUMENT, QStringLiteral("Argument nul : un contrôle et une valeur sont attendus"));
    return verifieApplication(false);
}
// For calls without a value to check: the control stands in for it, so only a null control can
// fail.
int verifie(ccam_ctl *c) { return verifie(c, c); }

// Allocates with malloc because ccam_ctl_liberer() uses free. The extra byte takes the terminating
// zero that QByteArray keeps after its data: "é" is 2 bytes in UTF-8, so 3 are allocated and
// copied. On failure *sortie is left alone, which keeps the null the callers put there.
int copie(const QString &texte, char **sortie)
{
    const QByteArray utf8 = texte.toUtf8();
    char *p = static_cast<char *>(std::malloc(static_cast<size_t>(utf8.size()) + 1));
    if (p == nullptr)
        return echec(CCAM_CTL_ERREUR_MEMOIRE, QStringLiteral("Mémoire insuffisante"));
    std::memcpy(p, utf8.constData(), static_cast<size_t>(utf8.size()) + 1);
    *sortie = p;
    return CCAM_CTL_OK;
}

// The host gets CCAM_CTL_ERREUR_AUTOMATION as the result whatever the cause; the number from the
// table, 438 for instance, is read separately through ccam_ctl_erreur_numero().
int erreurDispatch(const ctlCCAM_K4::ResultatDispatch &r)
{
    return echec(CCAM_CTL_ERREUR_AUTOMATION, r.codeErreur, r.texteErreur);
}

// Runs a dispatch call that may run a method: refused while Start runs, and
// marks the control while it is Start.
template <typename F> int appel(ccam_ctl *c, int32_t id, F f)
{
    const bool methode = estMethode(id);
    // Dialogs run a nested event loop, so the host can call back in here during Start. Property
    // ids pass; methods of this same control, a second Start included, do not. That is why a plain
    // bool is enough for the mark.
    if (methode && c->enStart)
        return echec(CCAM_CTL_ERREUR_OCCUPE,
                     QStringLiteral("Le contrôle exécute Start : appel refusé jusqu'à la fin de la sélection"));
    // Decided by id and not by entry point, because reading Start's id through lecture() also runs
    // it.
    const bool start = id == ctlCCAM_K4::IdDeNom(QStringLiteral("Start"));
    if (start) {
        c->enStart = true;
        ++g_startsEnCours;
    }
    // Has to run on every way out: a mark left behind would make the control refuse its methods
    // and its destruction for good, and block ccam_ctl_actes_frequents() for the process.
    const auto fin = [&] {
        if (start) {
            c->enStart = false;
            --g_startsEnCours;
        }
    };
    // No exception may leave through the extern "C" functions into a host that cannot handle it,
    // so each becomes a result code here.
    try {
        const int r = f();
        fin();
        return r;
    } catch (const std::bad_alloc &) {
        fin();
        return echec(CCAM_CTL_ERREUR_MEMOIRE, QStringLiteral("Mémoire insuffisante"));
    } catch (...) {
        fin();
        return echec(CCAM_CTL_ERREUR_AUTOMATION, 440, QStringLiteral("Erreur Automation"));
    }
}

// Reads a member through the table and hands its value to `suite`.
template <typename F> int lecture(ccam_ctl *c, int32_t id, const void *sortie, F suite)
{
    if (const int r = verifie(c, sortie); r != CCAM_CTL_OK)
        return r;
    // `suite` runs inside appel() too, so an allocation that fails while the value is converted is
    // also caught. It may write to `sortie` without a check, as verifie() has refused a null one.
    return appel(c, id, [&] {
        const auto r = c->controle->Lire(id);
        return r.ok ? suite(r.valeur) : erreurDispatch(r);
    });
}

int32_t idDe(const char *nom)
{
    return nom == nullptr ? ctlCCAM_K4::DispidInconnu : ctlCCAM_K4::IdDeNom(QString::fromUtf8(nom));
}

} // namespace

extern "C" {

CCAM_CTL_API const char *ccam_ctl_version(void) { return ccam_selector_version(); }

CCAM_CTL_API int32_t ccam_ctl_id_de_nom(const char *nom)
{
    return idDe(nom);
}

CCAM_CTL_API int ccam_ctl_creer(ccam_ctl **controle)
{
    if (controle == nullptr)
        return echec(CCAM_CTL_ERREUR_ARGUMENT, QStringLiteral("Argument nul : l'adresse du contrôle est attendue"));
    *controle = nullptr;
    // Must come before the control is built: a QWidget cannot be constructed without a
    // QApplication.
    if (const int r = verifieApplication(true); r != CCAM_CTL_OK)
        return r;
    try {
        // The local pointer keeps the handle until the widget exists as well; if that second
        // allocation throws, the handle is freed and *controle stays null.
        auto c = std::make_unique<ccam_ctl>();
        c->controle = std::make_unique<ctlCCAM_K4>();
        *controle = c.release();
    } catch (const std::bad_alloc &) {
        return echec(CCAM_CTL_ERREUR_MEMOIRE, QStringLiteral("Mémoire insuffisante"));
    }
    return reussite();
}

CCAM_CTL_API int ccam_ctl_detruire(ccam_ctl *controle)
{
    // Tested before the application, so destroying null succeeds even when no control was ever
    // created.
    if (controle == nullptr)
        return reussite();
    if (const int r = verifieApplication(false); r != CCAM_CTL_OK)
        return r;
    // Start is still on the call stack below its nested event loop and would return into a deleted
    // object. The flag is read after the thread check, so only the application's thread touches
    // it.
    if (controle->enStart)
        return echec(CCAM_CTL_ERREUR_OCCUPE,
                     QStringLiteral("Le contrôle exécute Start : il ne peut être détruit avant la fin de la sélection"));
    delete controle;
    return reussite();
}

CCAM_CTL_API int ccam_ctl_lire_texte(ccam_ctl *controle, int32_t id, char **valeur)
{
    // Cleared before any check, so that every failure below leaves null and not the host's old
    // pointer.
    if (valeur != nullptr)
        *valeur = nullptr;
    return lecture(controle, id, valeur, [&](const QVariant &v) {
        const int e = copie(v.toString(), valeur);
        return e != CCAM_CTL_OK ? e : reussite();
    });
}

CCAM_CTL_API int ccam_ctl_lire_entier(ccam_ctl *controle, int32_t id, int32_t *valeur)
{
    return lecture(controle, id, valeur, [&](const QVariant &v) {
        bool ok = false;
        const qlonglong n = v.toLongLong(&ok);
        if (!ok)
            return echec(CCAM_CTL_ERREUR_AUTOMATION, 13, QStringLiteral("Incompatibilité de type"));
        // Converting through 64 bits tells the two errors apart: "2147483648" converts but is one
        // above the int32_t maximum and gives 6, while "abc" does not convert and gives 13.
        if (n < std::numeric_limits<int32_t>::min() || n > std::numeric_limits<int32_t>::max())
            return echec(CCAM_CTL_ERREUR_AUTOMATION, 6, QStringLiteral("Dépassement de capacité"));
        *valeur = static_cast<int32_t>(n);
        return reussite();
    });
}

CCAM_CTL_API int ccam_ctl_ecrire_texte(ccam_ctl *controle, int32_t id, const char *valeur)
{
    if (const int r = verifie(controle, valeur); r != CCAM_CTL_OK)
        return r;
    return appel(controle, id, [&] {
        // fromUtf8 makes its own copy, so the host may reuse or free its buffer after the call.
        const auto r = controle->controle->Ecrire(id, QString::fromUtf8(valeur));
        return r.ok ? reussite() : erreurDispatch(r);
    });
}

CCAM_CTL_API int ccam_ctl_ecrire_entier(ccam_ctl *controle, int32_t id, int32_t valeur)
{
    if (const int r = verifie(controle); r != CCAM_CTL_OK)
        return r;
    return appel(controle, id, [&] {
        const auto r = controle->controle->Ecrire(id, QVariant(static_cast<int>(valeur)));
        return r.ok ? reussite() : erreurDispatch(r);
    });
}

CCAM_CTL_API int ccam_ctl_invoquer(ccam_ctl *controle, int32_t id, char **resultat)
{
    if (resultat != nullptr)
        *resultat = nullptr;
    if (const int r = verifie(controle); r != CCAM_CTL_OK)
        return r;
    return appel(controle, id, [&] {
        const auto r = controle->controle->Invoquer(id);
        if (!r.ok)
            return erreurDispatch(r);
        // A null `resultat` drops the text but the method has still run. If the copy fails, the
        // method has run as well, and the call reports the memory error.
        if (resultat != nullptr)
            if (const int e = copie(r.valeur.toString(), resultat); e != CCAM_CTL_OK)
                return e;
        return reussite();
    });
}

// An unknown or null name is the unknown id: the dispatch table answers 438.
#define PAR_NOM(fonction, Type)                                                                                        \
    CCAM_CTL_API int fonction##_nom(ccam_ctl *controle, const char *nom, Type valeur)                                  \
    {                                                                                                                  \
        return fonction(controle, idDe(nom), valeur);                                                                  \
    }
// Expands to ccam_ctl_lire_texte_nom(), which resolves the name and forwards. The checks on
// control, thread and output stay in the function by id, so both forms fail alike.
PAR_NOM(ccam_ctl_lire_texte, char **)
PAR_NOM(ccam_ctl_lire_entier, int32_t *)
PAR_NOM(ccam_ctl_ecrire_texte, const char *)
PAR_NOM(ccam_ctl_ecrire_entier, int32_t)
PAR_NOM(ccam_ctl_invoquer, char **)
#undef PAR_NOM

CCAM_CTL_API int ccam_ctl_actes_frequents(const char *chemin)
{
    // Without an application there is no thread to compare with, and the call is let through so a
    // host can choose the file before its first control.
    if (QCoreApplication::instance() != nullptr)
        if (const int r = verifieApplication(false); r != CCAM_CTL_OK)
            return r;
    // The store serves all controls, so a Start on any of them blocks the change, not just one on
    // a given control.
    if (g_startsEnCours > 0)
        return echec(CCAM_CTL_ERREUR_OCCUPE,
                     QStringLiteral("Un contrôle exécute Start : les actes fréquents ne peuvent changer avant la fin "
                                    "de la sélection"));
    try {
        if (chemin == nullptr)
            Services::installer(std::make_unique<ActesFrequentsAucun>());
        else
            Services::installer(Services::actesFrequentsSQLite(QString::fromUtf8(chemin)));
    } catch (const std::bad_alloc &) {
        return echec(CCAM_CTL_ERREUR_MEMOIRE, QStringLiteral("Mémoire insuffisante"));
    }
    return reussite();
}

CCAM_CTL_API void ccam_ctl_liberer(char *texte) { std::free(texte); }

// Neither error function calls reussite(), so number and text can be read in either order, and
// repeatedly.
CCAM_CTL_API int32_t ccam_ctl_erreur_numero(void) { return numero(); }
CCAM_CTL_API const char *ccam_ctl_erreur_texte(void) { return texte(); }

} // extern "C"
