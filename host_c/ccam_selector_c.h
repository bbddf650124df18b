/*
 * C interface of the CCAM act selector, for hosts in any language (C, Python
 * ctypes, Pascal, Go...). It drives the control ctlCCAM_K4 through its
 * dispatch table: create a control, put and get its 14 properties, invoke its
 * 9 methods, by name or by dispatch id (docs/control.md lists both).
 *
 * Library: libccam_selector_c.so (pkg-config: ccam_selector_c; CMake:
 * ccam::ccam_selector_c). The header is plain C99.
 *
 * Results
 *   Every function returning int returns CCAM_CTL_OK (0) or one of the
 *   negative CCAM_CTL_ERREUR_* codes below. After a failure,
 *   ccam_ctl_erreur_numero() and ccam_ctl_erreur_texte() tell why, in French:
 *   for CCAM_CTL_ERREUR_AUTOMATION the number is the control's automation
 *   error (6 overflow, 13 type mismatch or unreadable number, 53 engine
 *   library not found, 438 no such member, 440 other failure, 453 entry point
 *   missing from the engine); for the other codes it is the code itself. A
 *   successful call sets the number to 0 and the text to "". The error is kept
 *   per thread, until the next call of this interface on that thread.
 *
 * Texts
 *   All texts are UTF-8 (invalid bytes become U+FFFD). A text the library hands
 *   out (char **) is allocated by it and must be freed with ccam_ctl_liberer();
 *   on failure the output is set to NULL. Input texts are copied; the caller
 *   keeps them. Error texts and the version belong to the library.
 *
 * Threads and the event loop
 *   The control is a Qt widget. When the process has no Qt application yet,
 *   ccam_ctl_creer() creates a QApplication on the calling thread (with its own
 *   static argc/argv) and never destroys it; a Qt host's own QApplication is
 *   used as it is. Every call taking a control must come from the thread of
 *   that application: a call from any other thread is refused with
 *   CCAM_CTL_ERREUR_FIL and changes nothing. ccam_ctl_version(),
 *   ccam_ctl_id_de_nom(), ccam_ctl_liberer() and the two error functions may
 *   be called from any thread.
 *   Creating the application keeps the process's C locale (setlocale) as the
 *   host had it; Qt reads LANG / LC_ALL for the regional settings the control
 *   uses (decimal separator of prices). Without a screen (no DISPLAY or
 *   WAYLAND_DISPLAY), set QT_QPA_PLATFORM (offscreen, for instance) before the
 *   first ccam_ctl_creer(), which otherwise fails with
 *   CCAM_CTL_ERREUR_APPLICATION instead of letting Qt end the process.
 *   Start shows the modal selection dialog, without a parent window, and runs
 *   a nested Qt event loop until the user closes it. Qt here dispatches through
 *   GLib's main context (unless QT_NO_GLIB is set in the environment), so a
 *   GLib host's sources (GTK, a GMainLoop) keep running meanwhile; any other
 *   host loop waits until Start returns. While
 *   Start runs, the same control refuses method calls and its destruction
 *   (CCAM_CTL_ERREUR_OCCUPE); its properties may still be read.
 *
 * Message boxes
 *   The control shows its boxes (engine anomalies, refusals) as modal Qt
 *   message boxes. A host may take them instead with ccam_ctl_messages().
 */
#ifndef CCAM_SELECTOR_C_H
#define CCAM_SELECTOR_C_H

#include <stdint.h>

#if defined(CCAM_CTL_BUILDING)
#define CCAM_CTL_API __attribute__((visibility("default")))
#else
#define CCAM_CTL_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

#define CCAM_CTL_OK 0
/* The control ended on an automation error: number and text tell which. */
#define CCAM_CTL_ERREUR_AUTOMATION (-1)
/* A null pointer where a control, a name or an output was expected. */
#define CCAM_CTL_ERREUR_ARGUMENT (-2)
/* Called from another thread than the Qt application's. */
#define CCAM_CTL_ERREUR_FIL (-3)
/* No Qt application with widgets can be had: a QCoreApplication without
   widgets exists, or there is no screen and QT_QPA_PLATFORM is not set. */
#define CCAM_CTL_ERREUR_APPLICATION (-4)
/* The control is running Start. */
#define CCAM_CTL_ERREUR_OCCUPE (-5)
/* Memory could not be allocated for a text. */
#define CCAM_CTL_ERREUR_MEMOIRE (-6)

/* ccam_ctl_id_de_nom() for a name the control does not have. */
#define CCAM_CTL_DISPID_INCONNU (-1)

typedef struct ccam_ctl ccam_ctl;

/* Version of the component, "1.03"; the text belongs to the library. */
CCAM_CTL_API const char *ccam_ctl_version(void);

/* Dispatch id of a property or method name (case-insensitive), or
   CCAM_CTL_DISPID_INCONNU. */
CCAM_CTL_API int32_t ccam_ctl_id_de_nom(const char *nom);

/* A new control, its properties "" and 0, in *controle (the caller owns it:
   ccam_ctl_detruire). Creates the Qt application first when there is none. */
CCAM_CTL_API int ccam_ctl_creer(ccam_ctl **controle);
/* Destroys a control; NULL does nothing. Refused while it runs Start. */
CCAM_CTL_API int ccam_ctl_detruire(ccam_ctl *controle);

/* Property values by dispatch id. A text property read as an integer must
   hold one (13 otherwise, 6 beyond 32 bits); an integer property reads as its
   decimal text. Reading a method's id calls it, as automation allows. */
CCAM_CTL_API int ccam_ctl_lire_texte(ccam_ctl *controle, int32_t id, char **valeur);
CCAM_CTL_API int ccam_ctl_lire_entier(ccam_ctl *controle, int32_t id, int32_t *valeur);
/* Writing a method's id is refused (438); an integer property given a text
   must read as an integer (13, or 6 beyond 32 bits). */
CCAM_CTL_API int ccam_ctl_ecrire_texte(ccam_ctl *controle, int32_t id, const char *valeur);
CCAM_CTL_API int ccam_ctl_ecrire_entier(ccam_ctl *controle, int32_t id, int32_t valeur);
/* Calls a method; its text in *resultat ("" for Start) unless resultat is
   NULL. A property's id gives its value. */
CCAM_CTL_API int ccam_ctl_invoquer(ccam_ctl *controle, int32_t id, char **resultat);

/* The same by member name (case-insensitive); an unknown name fails with 438. */
CCAM_CTL_API int ccam_ctl_lire_texte_nom(ccam_ctl *controle, const char *nom, char **valeur);
CCAM_CTL_API int ccam_ctl_lire_entier_nom(ccam_ctl *controle, const char *nom, int32_t *valeur);
CCAM_CTL_API int ccam_ctl_ecrire_texte_nom(ccam_ctl *controle, const char *nom, const char *valeur);
CCAM_CTL_API int ccam_ctl_ecrire_entier_nom(ccam_ctl *controle, const char *nom, int32_t valeur);
CCAM_CTL_API int ccam_ctl_invoquer_nom(ccam_ctl *controle, const char *nom, char **resultat);

/* The practitioner's acts (the codes chosen through Start, with counts, dates
   and favourites; nothing of a patient), for every control of the process:
   NULL keeps none; "" the default file of the user
   ($XDG_DATA_HOME/ccam-selector/actes-frequents.sqlite, ~/.local/share when
   unset); any other text that file (relative to the current folder). Without
   this call the environment variable CCAM_ACTES_FREQUENTS decides (unset or
   empty: the default file; "0": none; otherwise a file). Refused with
   CCAM_CTL_ERREUR_OCCUPE while a control runs Start. */
CCAM_CTL_API int ccam_ctl_actes_frequents(const char *chemin);

/* Frees a text handed out by this library; NULL does nothing. */
CCAM_CTL_API void ccam_ctl_liberer(char *texte);

/* The last failure of this thread: its number and its French text (never
   NULL; valid until the next call of this interface on this thread). */
CCAM_CTL_API int32_t ccam_ctl_erreur_numero(void);
CCAM_CTL_API const char *ccam_ctl_erreur_texte(void);

/* Message boxes: the icon, then the box's title and text (UTF-8, valid during
   the call). The box counts as answered when the function returns. */
#define CCAM_CTL_ICONE_CRITIQUE 0
#define CCAM_CTL_ICONE_EXCLAMATION 1
#define CCAM_CTL_ICONE_INFORMATION 2
typedef void (*ccam_ctl_fonction_message)(void *donnee, int icone, const char *titre, const char *texte);
/* Every box of every control goes to `fonction` (with `donnee`) from now on;
   NULL puts the Qt message boxes back. Once the Qt application exists, the
   same thread rule as the controls applies; the function is called on it. */
CCAM_CTL_API int ccam_ctl_messages(ccam_ctl_fonction_message fonction, void *donnee);

#ifdef __cplusplus
}
#endif

#endif
