/* Test-only library (never installed): answers a modal dialog the way a user
   would, by clicking a named button, for the example hosts run as tests. */
#ifndef CCAM_CLIQUEUR_H
#define CCAM_CLIQUEUR_H

#ifdef __cplusplus
extern "C" {
#endif

/* From the Qt application's thread, before the call that shows the dialog:
   polls for a visible top-level window named `fenetre`, then clicks its child
   button named `bouton` once. Guarded: when the window does not show within
   `delai_ms`, when the button is missing, or when the window is still open
   `delai_ms` after the click, every modal window is closed and the check
   fails. Returns 0, or -1 without a Qt application on this thread. */
int cliqueur_armer(const char *fenetre, const char *bouton, int delai_ms);

/* 1 when the armed click was made and closed the window; 0 otherwise (the
   reason is in cliqueur_raison()). */
int cliqueur_reussi(void);
const char *cliqueur_raison(void);

#ifdef __cplusplus
}
#endif

#endif
