/*
 * ccam_K4.h - interface of a CCAM engine library (libS_CCAMK4.so).
 *
 * The selector component loads the engine by its bare name with dlopen() and
 * resolves each entry point below with dlsym() at its first call. Any library
 * that exports these 31 functions with C linkage can stand in for ours.
 *
 * Encoding: every text is UTF-8.
 *
 * Results: every entry point returns an int32_t. A negative result is a
 * failure; the engine then keeps a French text explaining it for
 * GetLastError_CCAM_K4. For entry points that fill a record array, a result
 * >= 0 is the number of records the caller reads (records 0 .. result-1).
 *
 * Three kinds of text argument:
 *   - input text (char *): a mutable NUL-terminated buffer owned by the caller.
 *     The engine may rewrite it in place but never past its terminating NUL
 *     (it can shrink the text, never grow it). The caller copies the buffer
 *     back into its own variable after the call.
 *   - output text (CCAM_STR *): a handle the caller passes holding a string
 *     (usually empty). The engine replaces it: it releases the old string with
 *     ccam_str_free() and stores one made by ccam_str_new(). After the call
 *     the handle must not be NULL. The caller releases what it gets back.
 *   - the error buffer of GetLastError_CCAM_K4: see that function.
 *
 * Record arrays (CCAM_ARRAY **): the caller prepares an array of one empty
 * record with ccam_array_new(). The engine resizes it with
 * ccam_array_resize() and fills the records' strings with ccam_str_set().
 * The caller frees the array with ccam_array_free(). The array records its
 * record size, so a caller can check that it got back records of the kind it
 * asked for.
 *
 * Memory: strings and arrays are allocated with the C library's malloc()
 * through the helpers below, which both sides compile from this header, so
 * either side can free what the other allocated.
 *
 * Compiles as C99 and as C++; includes nothing of the project.
 */
#ifndef CCAM_K4_H
#define CCAM_K4_H

#include <stddef.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Version of this interface; changes when an entry point or type changes. */
#define CCAM_K4_INTERFACE_VERSION 1

/* File name the component loads. */
#define CCAM_K4_LIBRARY_NAME "libS_CCAMK4.so"

/* Size of the buffer handed to GetLastError_CCAM_K4, terminating NUL excluded. */
#define CCAM_K4_ERROR_CAPACITY 255

/* ------------------------------------------------------------------------
 * Named results. The note above each entry point says what its result means.
 * The component gives a meaning of its own to the first five codes below; the
 * failures after them are the usual ones (our engine's), which the component
 * shows with the engine's text like any other negative result.
 * ---------------------------------------------------------------------- */

/* Connection_CCAM_K4: refused, with no text to explain it. */
#define CCAM_K4_RESULT_REFUSED 0
/* Labels, notes, ArborescenceCode_CCAM_K4: no such act. */
#define CCAM_K4_RESULT_NOT_FOUND 0
/* GetPrixUnitaireActeSupplement_CCAM_K4: the data holds no price at all;
 * GetCodeRegroupement_CCAM_K4: it holds no grouping at all. */
#define CCAM_K4_RESULT_NO_PRICE_DATA (-3)
/* GetPrixUnitaireActeSupplement_CCAM_K4: this act has no price at that date
 * and grid (never shown to the user); GetCodeRegroupement_CCAM_K4: no
 * grouping data, as CCAM_K4_RESULT_NO_PRICE_DATA. */
#define CCAM_K4_RESULT_NO_PRICE (-10)
/* Never returned by an engine: the component's own code for an answer it
 * refused at the boundary (a NULL handle, a count larger than the array...). */
#define CCAM_K4_RESULT_INVALID_ANSWER (-32000)

/* No connection is open. */
#define CCAM_K4_RESULT_NOT_CONNECTED (-1)
/* The SESAM.ini file is missing, unreadable, or names no database. */
#define CCAM_K4_RESULT_BAD_CONFIGURATION (-2)
/* The database is missing, damaged or of another format. */
#define CCAM_K4_RESULT_BAD_DATABASE (-4)
/* An argument the engine cannot take (node number, date, grid, handle...). */
#define CCAM_K4_RESULT_BAD_ARGUMENT (-5)
/* Reading the data failed. */
#define CCAM_K4_RESULT_READ_FAILED (-6)
/* A failure inside the engine. */
#define CCAM_K4_RESULT_INTERNAL (-7)
/* Memory ran out (ccam_str_set or ccam_array_resize returned -1). */
#define CCAM_K4_RESULT_NO_MEMORY (-8)

#if defined(CCAM_K4_BUILDING_ENGINE) && defined(__GNUC__)
#define CCAM_K4_API __attribute__((visibility("default")))
#else
#define CCAM_K4_API
#endif

/* ------------------------------------------------------------------------
 * Length-prefixed string.
 *
 * A CCAM_STR points at the first byte of the text. The 32-bit byte length is
 * stored in the four bytes before it, and the text is followed by a NUL that
 * the length does not count. NULL is not a valid string where one is due.
 * ---------------------------------------------------------------------- */
typedef char *CCAM_STR;

/* Byte length of a string (0 for NULL). */
static inline uint32_t ccam_str_len(const char *s)
{
    uint32_t len;
    if (s == NULL)
        return 0;
    memcpy(&len, s - sizeof(uint32_t), sizeof len);
    return len;
}

/* New string holding len bytes copied from bytes (bytes may be NULL: the
 * string is then len NUL bytes, which is how the error buffer is made).
 * Returns NULL when memory runs out. */
static inline CCAM_STR ccam_str_new(const char *bytes, uint32_t len)
{
    char *block = (char *)malloc(sizeof(uint32_t) + (size_t)len + 1);
    if (block == NULL)
        return NULL;
    memcpy(block, &len, sizeof len);
    if (bytes != NULL && len > 0)
        memcpy(block + sizeof(uint32_t), bytes, len);
    else
        memset(block + sizeof(uint32_t), 0, len);
    block[sizeof(uint32_t) + len] = '\0';
    return block + sizeof(uint32_t);
}

/* New string from a NUL-terminated text. */
static inline CCAM_STR ccam_str_new_cstr(const char *text)
{
    return ccam_str_new(text, text == NULL ? 0u : (uint32_t)strlen(text));
}

/* Releases a string made by ccam_str_new (NULL is ignored). */
static inline void ccam_str_free(CCAM_STR s)
{
    if (s != NULL)
        free(s - sizeof(uint32_t));
}

/* Replaces *handle by a copy of len bytes: the old string is released.
 * Returns 0, or -1 when memory runs out (*handle is then an empty string
 * if one could be made, else left unchanged). */
static inline int ccam_str_set(CCAM_STR *handle, const char *bytes, uint32_t len)
{
    CCAM_STR fresh = ccam_str_new(bytes, len);
    if (fresh == NULL)
        return -1;
    ccam_str_free(*handle);
    *handle = fresh;
    return 0;
}

/* ------------------------------------------------------------------------
 * Records and record arrays.
 * ---------------------------------------------------------------------- */

/* Price record: the price text (decimal number) and a second text. */
typedef struct EnregistrementCCAM2 {
    CCAM_STR Texte1;
    CCAM_STR Texte2;
} EnregistrementCCAM2;

/* Code (or node number), label, comment. */
typedef struct EnregistrementCCAM3 {
    CCAM_STR Texte1;
    CCAM_STR Texte2;
    CCAM_STR Texte3;
} EnregistrementCCAM3;

/* Modifier code, label, flat amount, coefficient. */
typedef struct EnregistrementCCAM4 {
    CCAM_STR Texte1;
    CCAM_STR Texte2;
    CCAM_STR Texte3;
    CCAM_STR Texte4;
} EnregistrementCCAM4;

/*
 * One-dimensional, zero-based array of records of one kind.
 * record_size is sizeof one of the three record types; records points at
 * count records of that type whose strings are all non-NULL.
 */
typedef struct CCAM_ARRAY {
    uint32_t record_size;
    uint32_t count;
    void *records;
} CCAM_ARRAY;

/* Number of strings in a record of the given size (0 for an unknown size). */
static inline uint32_t ccam_record_fields(uint32_t record_size)
{
    if (record_size == sizeof(EnregistrementCCAM2))
        return 2;
    if (record_size == sizeof(EnregistrementCCAM3))
        return 3;
    if (record_size == sizeof(EnregistrementCCAM4))
        return 4;
    return 0;
}

/* Strings of record i, as an array of ccam_record_fields() handles. */
static inline CCAM_STR *ccam_array_fields(CCAM_ARRAY *array, uint32_t i)
{
    return (CCAM_STR *)((char *)array->records + (size_t)i * array->record_size);
}

/* Resizes the array to count records. Records kept keep their strings, records
 * dropped are released, new records get empty strings. Returns 0, or -1 when
 * memory runs out or the record size is unknown (the array is then unchanged). */
static inline int ccam_array_resize(CCAM_ARRAY *array, uint32_t count)
{
    uint32_t fields, i, f;
    void *grown;
    if (array == NULL)
        return -1;
    fields = ccam_record_fields(array->record_size);
    if (fields == 0)
        return -1;
    for (i = count; i < array->count; ++i)
        for (f = 0; f < fields; ++f)
            ccam_str_free(ccam_array_fields(array, i)[f]);
    if (count < array->count)
        array->count = count;
    grown = realloc(array->records, (size_t)(count > 0 ? count : 1) * array->record_size);
    if (grown == NULL) {
        /* A smaller block that cannot be had leaves the larger one in use:
         * shrinking never fails, so a failure leaves the array unchanged. */
        if (count <= array->count)
            return 0;
        return -1;
    }
    array->records = grown;
    for (i = array->count; i < count; ++i) {
        CCAM_STR *strings = ccam_array_fields(array, i);
        for (f = 0; f < fields; ++f)
            strings[f] = NULL;
        for (f = 0; f < fields; ++f) {
            strings[f] = ccam_str_new(NULL, 0);
            if (strings[f] == NULL) {
                array->count = i;
                for (f = 0; f < fields; ++f)
                    ccam_str_free(strings[f]);
                return -1;
            }
        }
        array->count = i + 1;
    }
    return 0;
}

/* New array of one empty record of the given size; NULL when memory runs out. */
static inline CCAM_ARRAY *ccam_array_new(uint32_t record_size)
{
    CCAM_ARRAY *array;
    if (ccam_record_fields(record_size) == 0)
        return NULL;
    array = (CCAM_ARRAY *)malloc(sizeof *array);
    if (array == NULL)
        return NULL;
    array->record_size = record_size;
    array->count = 0;
    array->records = NULL;
    if (ccam_array_resize(array, 1) != 0) {
        free(array->records);
        free(array);
        return NULL;
    }
    return array;
}

/* Releases an array and every string it holds (NULL is ignored). */
static inline void ccam_array_free(CCAM_ARRAY *array)
{
    uint32_t fields, i, f;
    if (array == NULL)
        return;
    fields = ccam_record_fields(array->record_size);
    if (array->records != NULL)
        for (i = 0; i < array->count; ++i)
            for (f = 0; f < fields; ++f)
                ccam_str_free(ccam_array_fields(array, i)[f]);
    free(array->records);
    free(array);
}

/* ------------------------------------------------------------------------
 * Entry points. docs/engine-interface.md describes each one.
 * ---------------------------------------------------------------------- */

/* Connection */
/* > 0: open; CCAM_K4_RESULT_REFUSED: refused without a text; < 0: refused. */
CCAM_K4_API int32_t Connection_CCAM_K4(int32_t reserve, int32_t mode, int32_t useSrt, char *cheminSesamIni);
/* Not read. */
CCAM_K4_API int32_t DeConnection_CCAM_K4(void);
/* buffer: a string of CCAM_K4_ERROR_CAPACITY NUL bytes (length prefix = capacity).
 * The engine writes at most ccam_str_len(*buffer) bytes into it, in place, and
 * NUL-terminates the text; it does not replace the handle. Result not read. */
CCAM_K4_API int32_t GetLastError_CCAM_K4(CCAM_STR *buffer);

/* Labels and notes of an act: > 0 found; CCAM_K4_RESULT_NOT_FOUND: no such act. */
CCAM_K4_API int32_t Libelle_CCAM_K4(char *code, CCAM_STR *libelle);
CCAM_K4_API int32_t LibelleLong_CCAM_K4(char *code, CCAM_STR *libelle);
CCAM_K4_API int32_t Note_CCAM_K4(char *code, CCAM_STR *note);
/* >= 0: the note (or type label) was written. */
CCAM_K4_API int32_t NoteNoeud_CCAM_K4(int32_t noeud, CCAM_STR *note);
CCAM_K4_API int32_t Type_CCAM_K4(char *code, int32_t *type, CCAM_STR *libelle);

/* Classification and properties of an act */
/* > 0: the path was written; CCAM_K4_RESULT_NOT_FOUND: no such act. */
CCAM_K4_API int32_t ArborescenceCode_CCAM_K4(char *code, CCAM_STR *chemin);
/* >= 0: the text was written. */
CCAM_K4_API int32_t Activite_CCAM_K4(char *code, CCAM_STR *activites);
CCAM_K4_API int32_t Phase_CCAM_K4(char *code, CCAM_STR *phases);
CCAM_K4_API int32_t ActionARendre_CCAM_K4(char *noeud, CCAM_STR *action);
/* 0: not SRT; any other value, negative ones included, counts as SRT. */
CCAM_K4_API int32_t IsSRT_CCAM_K4(char *code);

/* Specialties */
/* >= 0: the label and kind were written. */
CCAM_K4_API int32_t LibelleSpecialite_CCAM_K4(int32_t specialite, CCAM_STR *libelle, int32_t *type);
/* > 0: the act is of the specialty; 0: it is not. */
CCAM_K4_API int32_t TestCodeSpecialite_CCAM_K4(char *code, int32_t specialite);
/* >= 0: the record count. */
CCAM_K4_API int32_t ListeCodesParSpecialite_CCAM_K4(int32_t specialite, CCAM_ARRAY **actes);

/* Version of the data */
/* >= 0: both texts were written. */
CCAM_K4_API int32_t Version_CCAM_K4(CCAM_STR *version, CCAM_STR *date);

/* Tree and dictionaries (EnregistrementCCAM3 arrays) */
/* >= 0: the record count (0 for a chapter that holds acts). */
CCAM_K4_API int32_t ArbreNoeudCode_CCAM_K4(char *noeud, CCAM_ARRAY **noeuds);
/* >= 0: the record count. */
CCAM_K4_API int32_t NoeudCode_CCAM_K4(char *noeud, CCAM_ARRAY **actes);
CCAM_K4_API int32_t DicoAction_CCAM_K4(char *parent, CCAM_ARRAY **entrees);
CCAM_K4_API int32_t DicoModeAcces_CCAM_K4(char *parent, CCAM_ARRAY **entrees);
CCAM_K4_API int32_t DicoTopographie_CCAM_K4(char *parent, CCAM_ARRAY **entrees);

/* Modifiers, associations, groupings */
/* >= 0: the record count. */
CCAM_K4_API int32_t ListeModificateurs_CCAM_K4(CCAM_ARRAY **modificateurs);
CCAM_K4_API int32_t GetModificateurActe_CCAM_K4(char *code, int32_t activite, CCAM_ARRAY **modificateurs);
CCAM_K4_API int32_t ListeCodeAssociationActeDate_CCAM_K4(char *code, int32_t activite, char *date, CCAM_ARRAY **actes);
/* >= 0: the record count; CCAM_K4_RESULT_NO_PRICE_DATA or CCAM_K4_RESULT_NO_PRICE:
 * no grouping data (the detail panel stops asking). */
CCAM_K4_API int32_t GetCodeRegroupement_CCAM_K4(char *code, int32_t activite, char *date, CCAM_ARRAY **regroupements);

/* Money: EnregistrementCCAM2 prices, EnregistrementCCAM4 modifier amounts */
/* >= 0: the record count; CCAM_K4_RESULT_NO_PRICE: the act has no price (never
 * shown); CCAM_K4_RESULT_NO_PRICE_DATA: the data has no prices at all. */
CCAM_K4_API int32_t GetPrixUnitaireActeSupplement_CCAM_K4(char *code, int32_t activite, int32_t phase, char *date,
                                                          char *grille, CCAM_ARRAY **prix);
/* >= 0: the record count. */
CCAM_K4_API int32_t GetModificateurMontant_CCAM_K4(char *date, char *grille, CCAM_ARRAY **montants);

/* Searches (EnregistrementCCAM3 arrays of acts); each: >= 0, the record count. */
CCAM_K4_API int32_t RechercheCodeParPas_CCAM_K4(char *debut, CCAM_ARRAY **actes, int32_t specialite, char *phases,
                                                char *activites, char *position, int32_t nombre);
CCAM_K4_API int32_t RechercheCodeLexico_CCAM_K4(char *terme1, char *terme2, char *terme3, CCAM_ARRAY **actes,
                                                int32_t specialite, char *phases, char *activites);
CCAM_K4_API int32_t RechercheParCode_CCAM_K4(char *topographie, char *action, char *modeAcces, CCAM_ARRAY **actes,
                                             int32_t specialite, char *phases, char *activites);

#ifdef __cplusplus
}
#endif

#endif /* CCAM_K4_H */
