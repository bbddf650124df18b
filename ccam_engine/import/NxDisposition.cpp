/*
 * Holds the fixed-width layout of the NX records as one constant table and answers queries on it
 * by record type and rubrique. Lookups go through an index built on first use, which gives, for a
 * type and a rubrique, the run of consecutive rows describing them. champs returns that run, champ
 * picks one field in it by name, and typeConnu tells whether the type occurs at all. No record is
 * read here: callers receive descriptions that point into the table, which lives as long as the
 * program.
 */
#include "NxDisposition.h"

#include <array>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace ccam::import::nx {

namespace {

// Transcribed from the published exchange standard (format_NX_CCAM.xml and its
// tables text). What the standard leaves out, as measured on real files:
// offsets run on after the prefix (type, rubrique, séquence: 7 characters,
// 3 for the header and the trailer); every repeated field or sub-record takes
// its maximum number of slots, a blank slot being an empty one; the header
// holds the CCAM version at 94 (5 digits, 2 decimals: "07500" is 75.00). The
// compatible act of an association (14 characters) is split into its code and
// its activity. The constant values the standard gives (file identification
// "CAM"...) differ in real files and are not checked.
constexpr Champ kDisposition[] = {
    {"000", 0, 0, "TYPE_EMETTEUR", 3, 2, 'A', 0, 1, 0, 3},
    {"000", 0, 0, "NUMERO_EMETTEUR", 5, 14, 'N', 0, 1, 0, 5},
    {"000", 0, 0, "PROGRAMME_EMETTEUR", 19, 6, 'A', 0, 1, 0, 19},
    {"000", 0, 0, "TYPE_DESTINATAIRE", 25, 2, 'A', 0, 1, 0, 25},
    {"000", 0, 0, "NUMERO_DESTINATAIRE", 27, 14, 'A', 0, 1, 0, 27},
    {"000", 0, 0, "PROGRAMME_DESTINATAIRE", 41, 6, 'A', 0, 1, 0, 41},
    {"000", 0, 0, "TYPE_ECHANGE", 47, 2, 'A', 0, 1, 0, 47},
    {"000", 0, 0, "IDENTIFICATION_FICHIER", 49, 3, 'A', 0, 1, 0, 49},
    {"000", 0, 0, "DATE_CREATION_FICHIER", 52, 8, 'D', 0, 1, 0, 52},
    {"000", 0, 0, "INFORMATIONS_NOEMIE", 60, 24, 'A', 0, 1, 0, 60},
    {"000", 0, 0, "NUMERO_CHRONOLOGIQUE", 84, 5, 'N', 0, 1, 0, 84},
    {"000", 0, 0, "TYPE_FICHIER", 89, 1, 'N', 0, 1, 0, 89},
    {"000", 0, 0, "NUMERO_VERSION", 90, 4, 'N', 0, 1, 0, 90},
    {"000", 0, 0, "VERSION_CCAM", 94, 5, 'N', 2, 1, 0, 94},
    {"001", 1, 1, "MODE_TRAIT", 7, 2, 'N', 0, 6, 18, 7},
    {"001", 1, 1, "DATE_DEBUT", 9, 8, 'D', 0, 6, 18, 7},
    {"001", 1, 1, "DATE_FIN", 17, 8, 'D', 0, 6, 18, 7},
    {"002", 1, 99, "GRILLE_TARIF", 7, 3, 'N', 0, 5, 24, 7},
    {"002", 1, 99, "CODE_ASSOC", 10, 1, 'A', 0, 5, 24, 7},
    {"002", 1, 99, "DATE_DEBUT", 11, 8, 'D', 0, 5, 24, 7},
    {"002", 1, 99, "DATE_FIN", 19, 8, 'D', 0, 5, 24, 7},
    {"002", 1, 99, "COEFF", 27, 4, 'N', 1, 5, 24, 7},
    {"003", 1, 99, "GRILLE_TARIF", 7, 3, 'N', 0, 5, 24, 7},
    {"003", 1, 99, "REGLE_TARIF", 10, 1, 'A', 0, 5, 24, 7},
    {"003", 1, 99, "DATE_DEBUT", 11, 8, 'D', 0, 5, 24, 7},
    {"003", 1, 99, "DATE_FIN", 19, 8, 'D', 0, 5, 24, 7},
    {"003", 1, 99, "COEFF", 27, 4, 'N', 1, 5, 24, 7},
    {"004", 1, 1, "SPECIALITE", 7, 2, 'N', 0, 6, 20, 7},
    {"004", 1, 1, "DATE_DEBUT", 9, 8, 'D', 0, 6, 20, 7},
    {"004", 1, 1, "DATE_FIN", 17, 8, 'D', 0, 6, 20, 7},
    {"004", 1, 1, "CLASSE_SPE", 25, 2, 'A', 0, 6, 20, 7},
    {"005", 1, 1, "NAT_PRESTF_CCAM", 7, 3, 'A', 0, 6, 20, 7},
    {"005", 1, 1, "DATE_DEBUT", 10, 8, 'D', 0, 6, 20, 7},
    {"005", 1, 1, "DATE_FIN", 18, 8, 'D', 0, 6, 20, 7},
    {"005", 1, 1, "TYPE_FORFT", 26, 1, 'A', 0, 6, 20, 7},
    {"006", 1, 1, "CODE_MODIF", 7, 1, 'A', 0, 4, 25, 7},
    {"006", 1, 1, "DATE_DEBUT", 8, 8, 'D', 0, 4, 25, 7},
    {"006", 1, 1, "DATE_FIN", 16, 8, 'D', 0, 4, 25, 7},
    {"006", 1, 1, "UNITE_AGEMIN", 24, 1, 'A', 0, 4, 25, 7},
    {"006", 1, 1, "AGEMIN", 25, 3, 'N', 0, 4, 25, 7},
    {"006", 1, 1, "UNITE_AGEMAX", 28, 1, 'A', 0, 4, 25, 7},
    {"006", 1, 1, "AGEMAX", 29, 3, 'N', 0, 4, 25, 7},
    {"007", 1, 1, "DATE_DEBUT", 7, 8, 'D', 0, 2, 44, 7},
    {"007", 1, 1, "DATE_FIN", 15, 8, 'D', 0, 2, 44, 7},
    {"007", 1, 1, "SEUIL_METROPOLE", 23, 7, 'N', 2, 2, 44, 7},
    {"007", 1, 1, "SEUIL_ANTILLES", 30, 7, 'N', 2, 2, 44, 7},
    {"007", 1, 1, "SEUIL_REUNION", 37, 7, 'N', 2, 2, 44, 7},
    {"007", 1, 1, "SEUIL_GUYANE", 44, 7, 'N', 2, 2, 44, 7},
    {"008", 1, 1, "CAISSE", 7, 3, 'N', 0, 4, 28, 7},
    {"008", 1, 1, "DATE_DEBUT", 10, 8, 'D', 0, 4, 28, 7},
    {"008", 1, 1, "DATE_FIN", 18, 8, 'D', 0, 4, 28, 7},
    {"008", 1, 1, "TYPE_JF", 26, 1, 'A', 0, 4, 28, 7},
    {"008", 1, 1, "JF_SPECIF", 27, 8, 'N', 0, 4, 28, 7},
    {"009", 1, 1, "CODE_MOD", 7, 1, 'A', 0, 6, 18, 7},
    {"009", 1, 1, "CODE_MOD_COMP", 8, 1, 'A', 0, 6, 18, 7},
    {"009", 1, 1, "DATE_DEBUT", 9, 8, 'D', 0, 6, 18, 7},
    {"009", 1, 1, "DATE_FIN", 17, 8, 'D', 0, 6, 18, 7},
    {"010", 1, 1, "CODE_MODIF", 7, 1, 'A', 0, 6, 19, 7},
    {"010", 1, 1, "DATE_DEBUT", 8, 8, 'D', 0, 6, 19, 7},
    {"010", 1, 1, "DATE_FIN", 16, 8, 'D', 0, 6, 19, 7},
    {"010", 1, 1, "TOP_CTRL_COHER", 24, 1, 'A', 0, 6, 19, 7},
    {"010", 1, 1, "TOP_PRES_MULT", 25, 1, 'A', 0, 6, 19, 7},
    {"011", 1, 99, "GRILLE_TARIF", 7, 3, 'N', 0, 3, 31, 7},
    {"011", 1, 99, "CODE_MODIF", 10, 1, 'A', 0, 3, 31, 7},
    {"011", 1, 99, "DATE_DEBUT", 11, 8, 'D', 0, 3, 31, 7},
    {"011", 1, 99, "DATE_FIN", 19, 8, 'D', 0, 3, 31, 7},
    {"011", 1, 99, "FORFAIT", 27, 7, 'N', 2, 3, 31, 7},
    {"011", 1, 99, "COEFF", 34, 4, 'N', 3, 3, 31, 7},
    {"012", 1, 1, "DATE_DEBUT", 7, 8, 'D', 0, 4, 27, 7},
    {"012", 1, 1, "DATE_FIN", 15, 8, 'D', 0, 4, 27, 7},
    {"012", 1, 1, "FORFAIT", 23, 7, 'N', 2, 4, 27, 7},
    {"012", 1, 1, "COEFF", 30, 4, 'N', 3, 4, 27, 7},
    {"013", 1, 1, "CODE_NAT_PREST", 7, 3, 'A', 0, 6, 20, 7},
    {"013", 1, 1, "DATE_DEBUT", 10, 8, 'D', 0, 6, 20, 7},
    {"013", 1, 1, "DATE_FIN", 18, 8, 'D', 0, 6, 20, 7},
    {"013", 1, 1, "TOP_EQUIV_LETCLE", 26, 1, 'A', 0, 6, 20, 7},
    {"014", 1, 1, "DMT", 7, 3, 'N', 0, 5, 21, 7},
    {"014", 1, 1, "DATE_DEBUT", 10, 8, 'D', 0, 5, 21, 7},
    {"014", 1, 1, "DATE_FIN", 18, 8, 'D', 0, 5, 21, 7},
    {"014", 1, 1, "CLASSE_DISC", 26, 2, 'A', 0, 5, 21, 7},
    {"015", 1, 1, "MODIFICATEUR", 7, 1, 'A', 0, 6, 18, 7},
    {"015", 1, 1, "DATE_DEBUT", 8, 8, 'D', 0, 6, 18, 7},
    {"015", 1, 1, "DATE_FIN", 16, 8, 'D', 0, 6, 18, 7},
    {"015", 1, 1, "CODE_MODIFICATEUR_OC", 24, 1, 'A', 0, 6, 18, 7},
    {"017", 1, 1, "CODE_NATURE_PRESTA", 7, 3, 'A', 0, 9, 13, 7},
    {"017", 1, 1, "SPECIALITE", 10, 2, 'N', 0, 9, 13, 7},
    {"017", 1, 1, "DATE_OBLIGATION", 12, 8, 'D', 0, 9, 13, 7},
    {"018", 1, 1, "DATE_DEBUT", 7, 8, 'D', 0, 6, 18, 7},
    {"018", 1, 1, "DATE_FIN", 15, 8, 'D', 0, 6, 18, 7},
    {"018", 1, 1, "LOCALISATION_DENT", 23, 2, 'A', 0, 6, 18, 7},
    {"019", 1, 1, "DATE_DEBUT", 7, 8, 'D', 0, 7, 17, 7},
    {"019", 1, 1, "DATE_FIN", 15, 8, 'D', 0, 7, 17, 7},
    {"019", 1, 1, "NOMBRE_DE_MODIFICATEURS_TARIFANTS", 23, 1, 'N', 0, 7, 17, 7},
    {"020", 1, 1, "NUMERO_CONCEPT", 7, 2, 'N', 0, 4, 28, 7},
    {"020", 1, 1, "DATE_DEBUT", 9, 8, 'D', 0, 4, 28, 7},
    {"020", 1, 1, "DATE_FIN", 17, 8, 'D', 0, 4, 28, 7},
    {"020", 1, 1, "VALEURS_CONCEPT", 25, 10, 'A', 0, 4, 28, 7},
    {"021", 1, 1, "CLE_FORFAITAIRE", 7, 4, 'N', 0, 4, 25, 7},
    {"021", 1, 1, "FORFAIT_CMUC", 11, 3, 'A', 0, 4, 25, 7},
    {"021", 1, 1, "INDICE_TARIFAIRE", 14, 2, 'A', 0, 4, 25, 7},
    {"021", 1, 1, "DATE_DEBUT", 16, 8, 'D', 0, 4, 25, 7},
    {"021", 1, 1, "DATE_FIN", 24, 8, 'D', 0, 4, 25, 7},
    {"022", 1, 99, "CONTEXTE_PS", 7, 4, 'N', 0, 4, 27, 7},
    {"022", 1, 99, "CONTEXTE_BN", 11, 4, 'N', 0, 4, 27, 7},
    {"022", 1, 99, "DATE_DEBUT", 15, 8, 'D', 0, 4, 27, 7},
    {"022", 1, 99, "DATE_FIN", 23, 8, 'D', 0, 4, 27, 7},
    {"022", 1, 99, "GRILLE_TARIF", 31, 3, 'N', 0, 4, 27, 7},
    {"023", 1, 99, "GRILLE_TARIF", 7, 3, 'N', 0, 1, 0, 7},
    {"023", 1, 99, "LIBELLE", 10, 100, 'A', 0, 1, 0, 10},
    {"050", 1, 1, "CODE_TYP_NOTE", 7, 2, 'N', 0, 1, 0, 7},
    {"050", 1, 1, "LIBELLE", 9, 100, 'A', 0, 1, 0, 9},
    {"051", 1, 1, "CODE_COND_GEN", 7, 4, 'N', 0, 1, 0, 7},
    {"051", 1, 1, "LIBELLE", 11, 100, 'A', 0, 1, 0, 11},
    {"052", 1, 1, "CLASSE_DMT", 7, 2, 'A', 0, 1, 0, 7},
    {"052", 1, 1, "LIBELLE", 9, 100, 'A', 0, 1, 0, 9},
    {"053", 1, 1, "CODE_EXO_TM", 7, 1, 'N', 0, 1, 0, 7},
    {"053", 1, 1, "LIBELLE", 8, 80, 'A', 0, 1, 0, 8},
    {"054", 1, 1, "CODE_NAT_ASS", 7, 2, 'A', 0, 1, 0, 7},
    {"054", 1, 1, "LIBELLE", 9, 100, 'A', 0, 1, 0, 9},
    {"055", 1, 1, "CODE_ADM_REMB", 7, 1, 'N', 0, 1, 0, 7},
    {"055", 1, 1, "LIBELLE", 8, 80, 'A', 0, 1, 0, 8},
    {"056", 1, 1, "CODE_FRAIS_DEPL", 7, 1, 'A', 0, 1, 0, 7},
    {"056", 1, 1, "LIBELLE", 8, 80, 'A', 0, 1, 0, 8},
    {"057", 1, 1, "TYPE_ACTE", 7, 1, 'A', 0, 1, 0, 7},
    {"057", 1, 1, "LIBELLE", 8, 80, 'A', 0, 1, 0, 8},
    {"058", 1, 1, "TYPE_FORF", 7, 1, 'A', 0, 1, 0, 7},
    {"058", 1, 1, "LIBELLE", 8, 100, 'A', 0, 1, 0, 8},
    {"059", 1, 1, "EXT_DOC", 7, 1, 'A', 0, 1, 0, 7},
    {"059", 1, 1, "LIBELLE", 8, 100, 'A', 0, 1, 0, 8},
    {"060", 1, 1, "CODE_ACTIVITE", 7, 1, 'A', 0, 1, 0, 7},
    {"060", 1, 1, "LIBELLE", 8, 100, 'A', 0, 1, 0, 8},
    {"061", 1, 1, "CAT_MED", 7, 2, 'A', 0, 1, 0, 7},
    {"061", 1, 1, "LIBELLE", 9, 100, 'A', 0, 1, 0, 9},
    {"062", 1, 1, "CODE_REGR", 7, 3, 'A', 0, 1, 0, 7},
    {"062", 1, 1, "LIBELLE", 10, 100, 'A', 0, 1, 0, 10},
    {"063", 1, 1, "CLASSE_SPE", 7, 2, 'A', 0, 1, 0, 7},
    {"063", 1, 1, "LIBELLE", 9, 100, 'A', 0, 1, 0, 9},
    {"064", 1, 1, "TYPE_AGR_RAD", 7, 2, 'A', 0, 1, 0, 7},
    {"064", 1, 1, "LIBELLE", 9, 100, 'A', 0, 1, 0, 9},
    {"065", 1, 1, "CODE_PAIEMENT", 7, 1, 'A', 0, 1, 0, 7},
    {"065", 1, 1, "LIBELLE", 8, 80, 'A', 0, 1, 0, 8},
    {"066", 1, 1, "CODE_PHASE", 7, 1, 'N', 0, 1, 0, 7},
    {"066", 1, 1, "LIBELLE", 8, 80, 'A', 0, 1, 0, 8},
    {"067", 1, 1, "NUM_DENT", 7, 2, 'N', 0, 1, 0, 7},
    {"067", 1, 1, "LIBELLE", 9, 80, 'A', 0, 1, 0, 9},
    {"068", 1, 1, "NUM_DOM", 7, 3, 'N', 0, 1, 0, 7},
    {"068", 1, 1, "LIBELLE", 10, 50, 'A', 0, 1, 0, 10},
    {"080", 1, 1, "CODE_ASSOC_NON_PREVUE", 7, 1, 'A', 0, 1, 0, 7},
    {"080", 1, 1, "LIBELLE", 8, 100, 'A', 0, 1, 0, 8},
    {"081", 1, 1, "REGLE_TARIF", 7, 1, 'A', 0, 1, 0, 7},
    {"081", 1, 1, "LIBELLE", 8, 100, 'A', 0, 1, 0, 8},
    {"082", 1, 1, "CODE_SPE", 7, 2, 'N', 0, 1, 0, 7},
    {"082", 1, 1, "LIBELLE", 9, 100, 'A', 0, 1, 0, 9},
    {"083", 1, 1, "CODE_MODIF", 7, 1, 'A', 0, 1, 0, 7},
    {"083", 1, 1, "LIBELLE", 8, 100, 'A', 0, 1, 0, 8},
    {"084", 1, 1, "CODE_DMT", 7, 3, 'N', 0, 1, 0, 7},
    {"084", 1, 1, "LIBELLE", 10, 100, 'A', 0, 1, 0, 10},
    {"085", 1, 1, "CONTEXTE_PS", 7, 4, 'N', 0, 1, 0, 7},
    {"085", 1, 1, "LIBELLE", 11, 117, 'A', 0, 1, 0, 11},
    {"086", 1, 1, "CONTEXTE_BN", 7, 4, 'N', 0, 1, 0, 7},
    {"086", 1, 1, "LIBELLE", 11, 117, 'A', 0, 1, 0, 11},
    {"090", 1, 1, "CODE_EXO_TM_1", 7, 1, 'N', 0, 60, 2, 7},
    {"090", 1, 1, "CODE_EXO_TM_2", 8, 1, 'N', 0, 60, 2, 7},
    {"091", 1, 1, "CODE_MENU", 7, 6, 'N', 0, 1, 0, 7},
    {"091", 1, 1, "CODE_PERE", 13, 6, 'N', 0, 1, 0, 13},
    {"091", 1, 1, "RANG", 19, 6, 'N', 0, 1, 0, 19},
    {"091", 1, 1, "LIBELLE", 25, 100, 'A', 0, 1, 0, 25},
    {"092", 1, 1, "CODE_MENU", 7, 6, 'N', 0, 1, 0, 7},
    {"092", 1, 1, "CODE_TYPE_NOTE", 13, 2, 'N', 0, 1, 0, 13},
    {"092", 1, 1, "TEXTE_NOTE", 15, 100, 'A', 0, 1, 0, 15},
    {"093", 1, 1, "CODE_UO", 7, 3, 'A', 0, 7, 17, 7},
    {"093", 1, 1, "DATE_EFFET", 10, 8, 'D', 0, 7, 17, 7},
    {"093", 1, 1, "VAL_UO", 18, 6, 'N', 2, 7, 17, 7},
    {"099", 1, 1, "MOT", 7, 50, 'A', 0, 1, 0, 7},
    {"099", 1, 1, "DEFINITION", 57, 50, 'A', 0, 1, 0, 57},
    {"101", 1, 1, "CODE_ACTE", 7, 13, 'A', 0, 1, 0, 7},
    {"101", 1, 1, "LIBELLE_COURT", 20, 70, 'A', 0, 1, 0, 20},
    {"101", 1, 1, "TYPE_ACTE", 90, 1, 'N', 0, 1, 0, 90},
    {"101", 1, 1, "SEX_COMP", 91, 1, 'N', 0, 1, 0, 91},
    {"101", 1, 1, "DATE_CREATION", 92, 8, 'D', 0, 1, 0, 92},
    {"101", 1, 1, "DATE_FIN", 100, 8, 'D', 0, 1, 0, 100},
    {"101", 2, 2, "NATASS_COD", 7, 2, 'A', 0, 10, 2, 7},
    {"101", 2, 2, "FRAIS_DEPL", 27, 1, 'A', 0, 1, 0, 27},
    {"101", 3, 3, "NIV", 7, 6, 'N', 0, 10, 6, 7},
    {"101", 3, 3, "PLACE_ARBO", 67, 12, 'N', 6, 1, 0, 67},
    {"101", 3, 3, "CODE_STRUCT", 79, 13, 'A', 0, 1, 0, 79},
    {"101", 3, 3, "CODE_PREC", 92, 13, 'A', 0, 1, 0, 92},
    {"101", 3, 3, "CODE_SUIV", 105, 13, 'A', 0, 1, 0, 105},
    {"101", 4, 4, "CL_DMT", 7, 2, 'A', 0, 50, 2, 7},
    {"101", 50, 50, "LIBELLE_LONG", 7, 100, 'A', 0, 1, 0, 7},
    {"101", 51, 51, "CONDGE_COD", 7, 4, 'N', 0, 30, 4, 7},
    {"101", 52, 52, "CODE_TYPE", 7, 2, 'N', 0, 1, 0, 7},
    {"101", 52, 52, "TEXTE_NOTE", 9, 100, 'A', 0, 1, 0, 9},
    {"110", 1, 1, "DT_EFFET", 7, 8, 'D', 0, 1, 0, 7},
    {"110", 1, 1, "DT_ARRETE", 15, 8, 'D', 0, 1, 0, 15},
    {"110", 1, 1, "DT_JO", 23, 8, 'D', 0, 1, 0, 23},
    {"110", 1, 1, "ADM_REMB", 31, 1, 'N', 0, 1, 0, 31},
    {"110", 1, 1, "EP", 32, 1, 'A', 0, 1, 0, 32},
    {"110", 1, 1, "CODE_EXO_TICK_MOD", 33, 1, 'N', 0, 5, 1, 33},
    {"110", 1, 1, "CLSPPP", 38, 2, 'A', 0, 10, 2, 38},
    {"110", 1, 1, "TYP_FORF", 58, 1, 'A', 0, 10, 1, 58},
    {"120", 1, 1, "PROC", 7, 13, 'A', 0, 8, 13, 7},
    {"130", 1, 1, "ACTE_COD", 7, 13, 'A', 0, 8, 13, 7},
    {"140", 1, 1, "CMUC", 7, 4, 'N', 0, 30, 4, 7},
    {"201", 1, 1, "CODE_ACTIVITE", 7, 1, 'A', 0, 1, 0, 7},
    {"201", 1, 1, "EXT_DOC", 8, 1, 'A', 0, 10, 1, 8},
    {"201", 1, 1, "NUM_RECO_MED", 18, 5, 'A', 0, 5, 5, 18},
    {"201", 1, 1, "TAR", 43, 2, 'A', 0, 10, 2, 43},
    {"210", 1, 1, "DATE_EFFET", 7, 8, 'D', 0, 1, 0, 7},
    {"210", 1, 1, "DATE_ARRETE", 15, 8, 'D', 0, 1, 0, 15},
    {"210", 1, 1, "DATE_JO", 23, 8, 'D', 0, 1, 0, 23},
    {"210", 1, 1, "CODE_MODIFIC", 31, 1, 'A', 0, 10, 1, 31},
    {"210", 1, 1, "CAT_MED", 41, 2, 'A', 0, 1, 0, 41},
    {"210", 1, 1, "CLASSE_SPE_EX", 43, 2, 'A', 0, 10, 2, 43},
    {"210", 1, 1, "CODE_REGR", 63, 3, 'A', 0, 1, 0, 63},
    {"220", 1, 1, "CODE_ACTE_COMP", 7, 13, 'A', 0, 8, 14, 7},
    {"220", 1, 1, "ACTIVITE_COMP", 20, 1, 'A', 0, 8, 14, 7},
    {"220", 1, 1, "REGLE_TARIF_ACTIV_COMP", 119, 1, 'A', 0, 8, 1, 119},
    {"301", 1, 1, "PHASE_TRAIT", 7, 1, 'N', 0, 1, 0, 7},
    {"301", 1, 1, "NB_DENTS", 8, 2, 'A', 0, 1, 0, 8},
    {"301", 1, 1, "AGE_MIN", 10, 3, 'N', 0, 1, 0, 10},
    {"301", 1, 1, "AGE_MAX", 13, 3, 'N', 0, 1, 0, 13},
    {"301", 2, 2, "NUM_DENT", 7, 2, 'N', 0, 60, 2, 7},
    {"301", 50, 50, "ICR", 7, 4, 'N', 0, 1, 0, 7},
    {"301", 50, 50, "CLASSANT", 11, 1, 'A', 0, 1, 0, 11},
    {"310", 1, 1, "DATE_EFFET", 7, 8, 'D', 0, 1, 0, 7},
    {"310", 1, 1, "DATE_ARRETE", 15, 8, 'D', 0, 1, 0, 15},
    {"310", 1, 1, "DATE_JO", 23, 8, 'D', 0, 1, 0, 23},
    {"310", 1, 1, "NB_MAX_SEANCES", 31, 2, 'N', 0, 1, 0, 31},
    {"310", 1, 1, "UNITE_OEUVRE", 33, 3, 'A', 0, 1, 0, 33},
    {"310", 1, 1, "COEFF_UO", 36, 6, 'N', 2, 1, 0, 36},
    {"310", 1, 1, "CODE_PAIEMENT", 42, 1, 'A', 0, 1, 0, 42},
    {"310", 1, 1, "COEFF", 43, 4, 'N', 1, 4, 4, 43},
    {"310", 1, 1, "SUPP_CHARGES_CAB", 59, 6, 'N', 2, 1, 0, 59},
    {"320", 1, 99, "GRILLE_TARIF", 7, 3, 'N', 0, 13, 9, 7},
    {"320", 1, 99, "PU_BASE", 10, 6, 'N', 2, 13, 9, 7},
    {"350", 1, 1, "DATE_EFFET", 7, 8, 'D', 0, 1, 0, 7},
    {"350", 1, 1, "SCORE_TRAV_MED", 15, 6, 'N', 2, 1, 0, 15},
    {"350", 1, 1, "COUT_DE_PRAT", 21, 6, 'N', 2, 1, 0, 21},
    {"399", 1, 1, "NBENR", 7, 5, 'N', 0, 1, 0, 7},
    {"299", 1, 1, "NBENR", 7, 5, 'N', 0, 1, 0, 7},
    {"199", 1, 1, "NBENR", 7, 5, 'N', 0, 1, 0, 7},
    {"999", 0, 0, "TYPE_EMETTEUR", 3, 2, 'A', 0, 1, 0, 3},
    {"999", 0, 0, "NUMERO_EMETTEUR", 5, 14, 'N', 0, 1, 0, 5},
    {"999", 0, 0, "PROGRAMME_EMETTEUR", 19, 6, 'A', 0, 1, 0, 19},
    {"999", 0, 0, "TYPE_DESTINATAIRE", 25, 2, 'A', 0, 1, 0, 25},
    {"999", 0, 0, "NUMERO_DESTINATAIRE", 27, 14, 'A', 0, 1, 0, 27},
    {"999", 0, 0, "PROGRAMME_DESTINATAIRE", 41, 6, 'A', 0, 1, 0, 41},
    {"999", 0, 0, "TYPE_ECHANGE", 47, 2, 'A', 0, 1, 0, 47},
    {"999", 0, 0, "IDENTIFICATION_FICHIER", 49, 3, 'A', 0, 1, 0, 49},
    {"999", 0, 0, "NOMBRE_TOTAL_ENREGISTREMENTS", 52, 10, 'N', 0, 1, 0, 52},
    {"999", 0, 0, "NOMBRE_ENREGISTREMENTS_TABLES", 62, 6, 'N', 0, 1, 0, 62},
    {"999", 0, 0, "NOMBRE_CODES_ACTE", 68, 6, 'N', 0, 1, 0, 68},
    {"999", 0, 0, "NOMBRE_CODES_ACTE_ACTIVITE", 74, 6, 'N', 0, 1, 0, 74},
    {"999", 0, 0, "NOMBRE_CODES_ACTE_ACTIVITE_PHASE", 80, 6, 'N', 0, 1, 0, 80},
};

// Turns the table into direct lookups, filled by the constructor and not changed afterwards. It
// relies on two rules of the table: the rows of one type and rubrique stand next to each other,
// and rows sharing a type and a rubriqueMin share their rubriqueMax. The types themselves may come
// in any order, as 399, 299 and 199 near the end of the table show.
struct Index {
    // (type * 100 + rubrique) -> range in kDisposition
    std::vector<std::pair<int, int>> plages = std::vector<std::pair<int, int>>(100000, {0, 0});
    // Kept apart from plages because a known type can lack a given rubrique: type 101 has rows for
    // rubriques 1 to 4 and 50 to 52, but none for 5. The braces set all flags to false, so a type
    // is unknown until a row names it.
    std::array<bool, 1000> types{};
    // One pass over the table, run by run. The first run, type 000, covers rows 0 to 13 and is
    // stored as {0, 14} under key 0; the next, type 001 with rubrique 1, is {14, 17} under key
    // 101. Keys that no row covers keep {0, 0}, an empty range.
    Index()
    {
        // The count comes from the array itself, so a row added to the table is taken in without a
        // change here.
        const int n = static_cast<int>(std::size(kDisposition));
        // There is no increment in the loop header: i jumps to j at the end of the body. Row i
        // matches itself, so j is at least i + 1 and the loop ends.
        for (int i = 0; i < n;) {
            int j = i;
            // The bound is tested first so that no row past the end is read. strcmp compares the
            // characters, where == would compare addresses, and equal literals need not share one.
            // rubriqueMin takes part because one type can have several layouts: type 101 splits
            // into seven runs, for rubriques 1, 2, 3, 4, 50, 51 and 52.
            while (j < n && std::strcmp(kDisposition[j].type, kDisposition[i].type) == 0 &&
                   kDisposition[j].rubriqueMin == kDisposition[i].rubriqueMin)
                ++j;
            // atoi reads in base 10 despite leading zeros, so 010 gives 10 and not 8. The types in
            // the table are written with three digits, which keeps the number between 0 and 999,
            // within types, and the keys below within plages. A type with a fourth digit would
            // index past both.
            const int type = std::atoi(kDisposition[i].type);
            // Set once per run, so several times for a type such as 101, with the same result.
            types[static_cast<std::size_t>(type)] = true;
            // One run serves each rubrique of its interval: the two rows of type 320, declared for
            // 1 to 99, are stored under keys 32001 to 32099. The upper bound is read from the
            // first row of the run alone. A second run reaching the same key would replace the
            // first one, and its fields would vanish from the lookups; this is why the rows of a
            // rubrique must not be scattered.
            for (int r = kDisposition[i].rubriqueMin; r <= kDisposition[i].rubriqueMax; ++r)
                plages[static_cast<std::size_t>(type * 100 + r)] = {i, j};
            i = j;
        }
    }
};

// Gives the lookups below the one shared index. An Index made elsewhere would allocate 100000
// pairs and walk the table again.
const Index &index()
{
    // Built at the first call rather than at program start, so a lookup made while other static
    // objects are being constructed still finds it filled. The language runs this initialisation
    // once even if several threads arrive together, and the object is const afterwards, so the
    // lookups need no lock.
    static const Index i;
    return i;
}

} // namespace

// Returns the fields of one rubrique in table order, as a view: no row is copied and the span can
// be kept. champs(301, 50) gives ICR and CLASSANT, and champs(320, 7) the same two rows as
// champs(320, 1). An empty span stands both for numbers out of range and for a pair without rows;
// typeConnu tells an unknown type from an unknown rubrique.
std::span<const Champ> champs(int type, int rubrique)
{
    // The rubrique needs its own limit, beyond that of the key: type 1 with rubrique 100 would
    // give 200, the key of type 2 with rubrique 0. A negative key would become a huge index once
    // cast to std::size_t.
    if (type < 0 || type > 999 || rubrique < 0 || rubrique > 99)
        return {};
    // debut is the first row of the run and fin the row after its last. Type 301 with rubrique 2
    // is found under key 30102.
    const auto [debut, fin] = index().plages[static_cast<std::size_t>(type * 100 + rubrique)];
    // For the default {0, 0} this is a pointer to the start of the table with length 0, so a pair
    // without rows needs no special case. fin is never below debut, so the difference does not
    // wrap in the cast.
    return {kDisposition + debut, static_cast<std::size_t>(fin - debut)};
}

// The range test comes first and && stops there, which keeps types from being read out of bounds.
// True means that at least one rubrique of the type is described: 17 is known, 16 is not, since no
// row carries 016. The header 0 and the trailer 999 are known as well.
bool typeConnu(int type) { return type >= 0 && type <= 999 && index().types[static_cast<std::size_t>(type)]; }

// Finds one field by its exact name, case included. The type and the rubrique are needed because
// names recur with other positions: LIBELLE is at 10 in type 023 and at 9 in type 050. The
// reference points into the table, so it stays valid after the call.
const Champ &champ(int type, int rubrique, std::string_view nom)
{
    // A plain scan suffices, as the longest run, type 000, has 14 rows. Names do not repeat within
    // a run, so the first match is the only one. A type or rubrique out of range gives an empty
    // span, and the call then ends in the throw below.
    for (const Champ &c : champs(type, rubrique))
        if (nom == c.nom)
            return c;
    // A name that is not found throws instead of yielding an empty description, so callers need no
    // test on the result. The message gives the name but not the type or the rubrique. The name is
    // copied into a std::string because a string_view cannot be appended to a literal with +.
    throw std::logic_error("champ NX inconnu : " + std::string(nom));
}

} // namespace ccam::import::nx
