// What the import reads from the tables, before it is written to the database.
#pragma once
#include "Vocabulaire.h"

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace ccam::import {

struct ActeLu {
    std::string code, libelleCourt, libelleLong;
    std::int64_t type = 0;
    bool actif = true;
    bool srt = true;
    std::optional<std::int64_t> noeud;
    std::int64_t rang = 0;
    std::set<int> activites, phases;
    std::vector<std::pair<std::int64_t, std::string>> notes; // type, text, in file order
};

struct NoeudLu {
    std::int64_t num = 0, parent = 0;
    std::string strate, libelle, note;
    bool ajoute = false; // extra child holding the acts of a node that also has sub-chapters
    std::int64_t ligne = 0; // its line in arborescence.tsv
};

struct TarifLu {
    std::int64_t acte = 0, activite = 0, phase = 0;
    std::string dateEffet;
    std::vector<std::optional<std::int64_t>> grilles;
};

struct ModificateurTarifLu {
    std::int64_t grille = 0;
    std::string code, debut, fin;
    std::int64_t forfait = 0, coefficient = 0;
};

struct EntreeDico {
    std::string dico, cle, parent, libelle, commentaire, action;
};

struct Modele {
    std::vector<ActeLu> actes;                   // id = index + 1
    std::map<std::string, std::int64_t> idActe;  // code -> id
    std::map<std::int64_t, NoeudLu> noeuds;
    std::vector<TarifLu> tarifs;
    std::size_t nombreGrilles = 0;
    std::map<std::int64_t, std::string> grilles;
    struct Regroupement { std::int64_t acte, activite; std::string debut, code; };
    std::vector<Regroupement> regroupements;
    std::map<std::string, std::string> libellesRegroupements;
    std::map<std::string, std::string> modificateurs;
    std::vector<ModificateurTarifLu> modificateursTarifs;
    std::set<std::tuple<std::int64_t, std::int64_t, std::string>> modificateursActes;
    struct Association {
        std::int64_t acte, activite, associe;
        std::string debut, fin;
        std::int64_t activiteAssociee = 0; // 0: not given
        std::string regle;
    };
    std::vector<Association> associations;
    // Modifiers of an act and activity over a period (fin empty: still in force).
    struct ModificateurActeDate { std::int64_t acte, activite; std::string code, debut, fin; };
    std::vector<ModificateurActeDate> modificateursActesDates;
    struct ClasseExecutant { std::int64_t acte, activite; std::string classe, debut, fin; };
    std::vector<ClasseExecutant> classesExecutants;
    std::map<std::int64_t, std::string> specialites;
    std::set<std::pair<std::int64_t, std::int64_t>> specialitesActes; // specialty, act id
    std::vector<EntreeDico> dico;
    std::vector<std::string> tablesAbsentes;
    std::int64_t lignesRejetees = 0;
    std::int64_t textesRepares = 0; // rows whose invalid UTF-8 became U+FFFD
    std::string dateMax; // latest date seen, the default date of the data
    Vocabulaire vocabulaire;
};

} // namespace ccam::import
