/* The engine interface header as strict C, and its helpers as an engine uses them. */

#include "ccam_K4.h"

#include <stdio.h>
#include <string.h>

static int echecs = 0;

#define VERIFIE(condition)                                                                                             \
    do {                                                                                                               \
        if (!(condition)) {                                                                                            \
            fprintf(stderr, "%s:%d: %s\n", __FILE__, __LINE__, #condition);                                            \
            ++echecs;                                                                                                  \
        }                                                                                                              \
    } while (0)

/* Entry point types as a C engine writes them; comparing pointers of other
 * types would not compile. Unevaluated, so nothing needs linking. */
typedef int32_t (*Connexion)(int32_t, int32_t, int32_t, char *);
typedef int32_t (*Prix)(char *, int32_t, int32_t, char *, char *, CCAM_ARRAY **);
typedef int32_t (*Erreur)(CCAM_STR *);
typedef char verifie_connexion[sizeof(&Connection_CCAM_K4 == (Connexion)0)];
typedef char verifie_prix[sizeof(&GetPrixUnitaireActeSupplement_CCAM_K4 == (Prix)0)];
typedef char verifie_erreur[sizeof(&GetLastError_CCAM_K4 == (Erreur)0)];

int main(void)
{
    CCAM_STR s, vide;
    CCAM_ARRAY *a;
    EnregistrementCCAM3 *r;

    s = ccam_str_new_cstr("Acteé");
    VERIFIE(s != NULL && ccam_str_len(s) == 6 && s[6] == '\0');
    VERIFIE(ccam_str_set(&s, "ab", 2) == 0 && ccam_str_len(s) == 2 && strcmp(s, "ab") == 0);
    ccam_str_free(s);
    VERIFIE(ccam_str_len(NULL) == 0);

    /* The error buffer: capacity NUL bytes, readable through the prefix. */
    vide = ccam_str_new(NULL, CCAM_K4_ERROR_CAPACITY);
    VERIFIE(vide != NULL && ccam_str_len(vide) == CCAM_K4_ERROR_CAPACITY && vide[0] == '\0' &&
            vide[CCAM_K4_ERROR_CAPACITY] == '\0');
    ccam_str_free(vide);

    /* An array as a caller prepares it, grown then shrunk as an engine does. */
    a = ccam_array_new(sizeof(EnregistrementCCAM3));
    VERIFIE(a != NULL && a->count == 1 && ccam_record_fields(a->record_size) == 3);
    VERIFIE(ccam_array_resize(a, 3) == 0 && a->count == 3);
    r = (EnregistrementCCAM3 *)a->records;
    VERIFIE(ccam_str_set(&r[2].Texte2, "libellé", 8) == 0);
    VERIFIE(strcmp(ccam_array_fields(a, 2)[1], "libellé") == 0);
    VERIFIE(ccam_str_len(r[1].Texte3) == 0);
    VERIFIE(ccam_array_resize(a, 0) == 0 && a->count == 0);
    VERIFIE(ccam_array_resize(a, 2) == 0 && a->count == 2 && ccam_str_len(ccam_array_fields(a, 1)[0]) == 0);
    ccam_array_free(a);
    ccam_array_free(NULL);

    VERIFIE(ccam_array_new(7) == NULL);
    VERIFIE(ccam_record_fields(sizeof(EnregistrementCCAM2)) == 2);
    VERIFIE(ccam_record_fields(sizeof(EnregistrementCCAM4)) == 4);
    VERIFIE(CCAM_K4_RESULT_INVALID_ANSWER < 0);
    /* The results the component reads are the documented numbers, which engines
     * built against any version of this header return. */
    VERIFIE(CCAM_K4_RESULT_REFUSED == 0 && CCAM_K4_RESULT_NOT_FOUND == 0);
    VERIFIE(CCAM_K4_RESULT_NO_PRICE_DATA == -3 && CCAM_K4_RESULT_NO_PRICE == -10);
    return echecs == 0 ? 0 : 1;
}
