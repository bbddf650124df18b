#pragma once

// What sets one dictionary picker apart from the others: one column of the
// table below, read by the shared tree walk and the shared dialog.
//
//                      action            access mode        topography
//   levels             4                 2                  2
//   node text          label (action)    label (code)       label (code)
//   node tag           comment           comment            none
//   comment group      yes               yes                none
//   code of "&OK"      action to return  key's first char   whole key
//   empty preset       first comment     first comment      nothing
//   preset not a key   node by action    nothing            nothing

#include "AccesMoteurCCAM.h"

#include <cstdint>
#include <vector>

struct DescriptionDictionnaire {
    enum class TexteNoeud { ActionARendre, Code };
    enum class CodeRendu { ActionARendre, PremierCaractereCle, Cle };
    using Requete = int32_t (*)(QString &parent, std::vector<Enregistrement3> &entrees);

    const char *nomDialogue;
    const char *titre;
    const char *consigne;
    const char *nomArbre;
    Requete dictionnaire;
    const char *sourceErreur;
    int niveaux;
    TexteNoeud texte;
    bool tagCommentaire;
    bool groupeCommentaire;
    CodeRendu code;
    bool commentairePremierNoeud; // shown at opening when the preset code is empty
    bool presetParAction;         // a preset that is no key finds the node by its action
    int hauteurClient;            // twips
    int hautBoutons;              // twips

    static const DescriptionDictionnaire Actions;
    static const DescriptionDictionnaire ModesAcces;
    static const DescriptionDictionnaire Topographies;
};
