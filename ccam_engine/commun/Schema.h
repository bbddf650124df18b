// Layout of the CCAM database, shared by the import tool (which writes it)
// and the engine (which checks its identity when opening it).
#pragma once
#include <cstdint>

namespace ccam::schema {

// Stored as PRAGMA application_id: tells our databases from any other SQLite file.
inline constexpr std::int32_t identifiant = 0x43434B34; // "CCK4"
// Stored as PRAGMA user_version; raised whenever the tables below change.
inline constexpr std::int32_t version = 4;

// Nodes that hold both sub-chapters and acts get an extra child holding the
// acts, numbered from this offset plus the node's own number.
inline constexpr std::int32_t decalageNoeudActes = 1000000;

// Amounts are stored as whole ten-thousandths.
inline constexpr std::int64_t echelleMontant = 10000;

inline constexpr const char *creation = R"SQL(
CREATE TABLE meta(cle TEXT PRIMARY KEY, valeur TEXT NOT NULL) WITHOUT ROWID;
CREATE TABLE noeud(
    num INTEGER PRIMARY KEY, parent INTEGER NOT NULL, ordre INTEGER NOT NULL,
    libelle TEXT NOT NULL, note TEXT NOT NULL DEFAULT '');
CREATE INDEX noeud_parent ON noeud(parent, ordre);
CREATE TABLE acte(
    id INTEGER PRIMARY KEY, code TEXT NOT NULL UNIQUE,
    libelle_court TEXT NOT NULL, libelle_long TEXT NOT NULL, libelle_plie TEXT NOT NULL,
    type INTEGER NOT NULL, actif INTEGER NOT NULL, srt INTEGER NOT NULL,
    noeud INTEGER, rang INTEGER,
    activites TEXT NOT NULL, phases TEXT NOT NULL,
    masque_activites INTEGER NOT NULL, masque_phases INTEGER NOT NULL,
    note TEXT NOT NULL);
CREATE INDEX acte_noeud ON acte(noeud, rang) WHERE actif = 1;
CREATE INDEX acte_plie ON acte(libelle_plie, code) WHERE actif = 1;
CREATE TABLE type_acte(num INTEGER PRIMARY KEY, libelle TEXT NOT NULL);
CREATE TABLE grille(num INTEGER PRIMARY KEY, libelle TEXT NOT NULL);
CREATE TABLE regroupement(
    acte INTEGER NOT NULL, activite INTEGER NOT NULL, date_debut TEXT NOT NULL, code TEXT NOT NULL,
    PRIMARY KEY(acte, activite, date_debut)) WITHOUT ROWID;
CREATE TABLE libelle_regroupement(code TEXT PRIMARY KEY, libelle TEXT NOT NULL) WITHOUT ROWID;
CREATE TABLE modificateur(code TEXT PRIMARY KEY, libelle TEXT NOT NULL) WITHOUT ROWID;
CREATE TABLE modificateur_tarif(
    grille INTEGER NOT NULL, code TEXT NOT NULL, date_debut TEXT NOT NULL, date_fin TEXT NOT NULL,
    forfait INTEGER NOT NULL, coefficient INTEGER NOT NULL);
CREATE INDEX modificateur_tarif_grille ON modificateur_tarif(grille, date_debut);
CREATE TABLE modificateur_acte(
    acte INTEGER NOT NULL, activite INTEGER NOT NULL, code TEXT NOT NULL,
    date_debut TEXT NOT NULL DEFAULT '', date_fin TEXT NOT NULL DEFAULT '',
    PRIMARY KEY(acte, activite, code, date_debut)) WITHOUT ROWID;
CREATE TABLE association(
    acte INTEGER NOT NULL, activite INTEGER NOT NULL, associe INTEGER NOT NULL,
    date_debut TEXT NOT NULL, date_fin TEXT NOT NULL,
    activite_associee INTEGER NOT NULL DEFAULT 0, regle TEXT NOT NULL DEFAULT '');
CREATE TABLE classe_executant(
    acte INTEGER NOT NULL, activite INTEGER NOT NULL, classe TEXT NOT NULL,
    date_debut TEXT NOT NULL, date_fin TEXT NOT NULL);
CREATE INDEX association_acte ON association(acte, activite);
CREATE TABLE specialite(num INTEGER PRIMARY KEY, libelle TEXT NOT NULL, restreinte INTEGER NOT NULL);
CREATE TABLE specialite_acte(specialite INTEGER NOT NULL, acte INTEGER NOT NULL,
    PRIMARY KEY(specialite, acte)) WITHOUT ROWID;
CREATE TABLE dico(
    dico TEXT NOT NULL, cle TEXT NOT NULL, parent TEXT NOT NULL, ordre INTEGER NOT NULL,
    libelle TEXT NOT NULL, commentaire TEXT NOT NULL, action TEXT NOT NULL,
    PRIMARY KEY(dico, cle)) WITHOUT ROWID;
CREATE INDEX dico_parent ON dico(dico, parent, ordre);
CREATE VIRTUAL TABLE acte_fts USING fts5(
    texte, racines, notes, content='', columnsize=0, tokenize='unicode61 remove_diacritics 2',
    prefix='1 2 3 4 5 6 7 8');
CREATE TABLE mot_connu(mot TEXT PRIMARY KEY) WITHOUT ROWID;
CREATE TABLE acte_lexique(
    id INTEGER PRIMARY KEY, positions TEXT NOT NULL, longueur INTEGER NOT NULL, ordre_code INTEGER NOT NULL);
CREATE TABLE vocabulaire(mot TEXT NOT NULL, cibles TEXT NOT NULL);
CREATE INDEX vocabulaire_mot ON vocabulaire(mot);
)SQL";

} // namespace ccam::schema
