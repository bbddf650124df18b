// Reading one table of the import format: tab-separated, one header line,
// no quoting. Columns are found by their header names.
#pragma once
#include <cstdint>
#include <fstream>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace ccam::import {

// A malformed row; the reader adds the file and line.
class LigneInvalide : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A failure that stops the import.
class EchecImport : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Tsv {
public:
    // Opens dossier/nom; throws EchecImport when the file cannot be read or a
    // required column is missing from its header.
    Tsv(const std::string &dossier, const std::string &nom, const std::vector<std::string> &colonnes);

    // Next data row; false at the end. Throws LigneInvalide for a row whose
    // number of fields differs from the header's.
    bool suivante();

    // Field of the current row by column name (must be one asked for).
    std::string_view champ(const std::string &colonne) const;
    // The same, refusing an empty field.
    std::string_view requis(const std::string &colonne) const;
    std::size_t indexColonne(const std::string &colonne) const;
    std::string_view champ(std::size_t index) const { return champs_[index]; }
    const std::vector<std::string> &entete() const { return entete_; }

    // Invalid UTF-8 in a row: refused (LigneInvalide) unless repaired, each
    // bad byte becoming U+FFFD; reparation() then says where, for the row
    // just read, and is empty for a sound row.
    void reparerUtf8(bool oui) { reparerUtf8_ = oui; }
    const std::string &reparation() const { return reparation_; }

    std::string ou() const; // "file:line"
    const std::string &nom() const { return nom_; }
    std::int64_t ligne() const { return ligne_; }

private:
    std::string nom_;
    std::ifstream flux_;
    std::string texte_;
    std::vector<std::string> entete_;
    std::map<std::string, std::size_t> index_;
    std::vector<std::string_view> champs_;
    std::int64_t ligne_ = 0;
    bool reparerUtf8_ = false;
    std::string reparation_;
};

bool tableExiste(const std::string &dossier, const std::string &nom);

// Field checks; each throws LigneInvalide with a French message.
std::string dateIso(std::string_view valeur, const std::string &colonne);          // "2025-01-01" -> "20250101"
std::optional<std::string> dateIsoVide(std::string_view valeur, const std::string &colonne);
std::int64_t entier(std::string_view valeur, const std::string &colonne);
std::int64_t montant(std::string_view valeur, const std::string &colonne); // in ten-thousandths

} // namespace ccam::import
