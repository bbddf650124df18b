/*
 * Holds the three constant descriptions that turn one shared tree walk and one shared dialog into
 * the action, access-mode and topography pickers. The designated initialisers have to follow the
 * field order of the struct, and a field left out would silently be zero, false or null.
 */
#include "DescriptionDictionnaire.h"

using D = DescriptionDictionnaire;

// The comment box ends at 5775 + 810 = 6585 twips in the shared layout, so buttons at 6675 leave
// 90 below it.
const D D::Actions = {
    .nomDialogue = "frmSelectAction",
    .titre = "Arborescence des actions",
    .consigne = "Sélectionner une action puis valider par 'OK'...",
    .nomArbre = "treActions",
    .dictionnaire = &ccam_K4::DicoAction_CCAM_K4,
    .sourceErreur = "DicoAction_CCAM",
    .niveaux = 4,
    .texte = D::TexteNoeud::ActionARendre,
    .tagCommentaire = true,
    .groupeCommentaire = true,
    .code = D::CodeRendu::ActionARendre,
    .commentairePremierNoeud = true,
    .presetParAction = true,
    .hauteurClient = 7170,
    .hautBoutons = 6675,
};

const D D::ModesAcces = {
    .nomDialogue = "frmSelectModeAcces",
    .titre = "Arborescence des modes d'accès",
    .consigne = "Sélectionner un mode d'accès puis valider par 'OK'...",
    .nomArbre = "treModesAcces",
    .dictionnaire = &ccam_K4::DicoModeAcces_CCAM_K4,
    .sourceErreur = "DicoModeAcces_CCAM",
    .niveaux = 2,
    .texte = D::TexteNoeud::Code,
    .tagCommentaire = true,
    .groupeCommentaire = true,
    .code = D::CodeRendu::PremierCaractereCle,
    .commentairePremierNoeud = true,
    .presetParAction = false,
    .hauteurClient = 7170,
    .hautBoutons = 6675,
};

// With no comment group the buttons move up under the tree, which ends at 600 + 4695 = 5295 twips:
// 5385 keeps the same gap of 90.
const D D::Topographies = {
    .nomDialogue = "frmSelectTopographie",
    .titre = "Arborescence des topographies",
    .consigne = "Sélectionner une topographie puis valider par 'OK'...",
    .nomArbre = "treTopographies",
    .dictionnaire = &ccam_K4::DicoTopographie_CCAM_K4,
    .sourceErreur = "DicoTopographie_CCAM",
    .niveaux = 2,
    .texte = D::TexteNoeud::Code,
    .tagCommentaire = false,
    .groupeCommentaire = false,
    .code = D::CodeRendu::Cle,
    .commentairePremierNoeud = false,
    .presetParAction = false,
    .hauteurClient = 5895,
    .hautBoutons = 5385,
};
