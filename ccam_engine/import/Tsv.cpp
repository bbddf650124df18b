/*
 * Reads a tab-separated table line by line and converts its fields strictly. The constructor
 * checks the header and the columns the caller needs; suivante then loads one line at a time,
 * which champ and requis read by column name. Trouble with the table as a whole throws
 * EchecImport, a bad line or value LigneInvalide, so a caller can skip the line and go on. Fields
 * are views into the current line and last only until the next call of suivante.
 */
#include "Tsv.h"

#include "../commun/Dates.h"
#include "../commun/Utf8.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <sys/stat.h>

namespace ccam::import {

namespace {

// Empty fields are kept: two tabs in a row give an empty view between them, and an empty line
// gives one empty field.
std::vector<std::string_view> decouper(std::string_view ligne)
{
    std::vector<std::string_view> champs;
    while (true) {
        const std::size_t tab = ligne.find('\t');
        champs.push_back(ligne.substr(0, tab));
        if (tab == std::string_view::npos)
            break;
        ligne.remove_prefix(tab + 1);
    }
    return champs;
}

} // namespace

bool tableExiste(const std::string &dossier, const std::string &nom)
{
    struct stat info {};
    return ::stat((dossier + "/" + nom).c_str(), &info) == 0;
}

Tsv::Tsv(const std::string &dossier, const std::string &nom, const std::vector<std::string> &colonnes)
    : nom_(nom), flux_(dossier + "/" + nom, std::ios::binary)
{
    // A folder opens as a stream that reads nothing.
    struct stat info {};
    if (!flux_ || (::stat((dossier + "/" + nom).c_str(), &info) == 0 && S_ISDIR(info.st_mode)))
        throw EchecImport("Table illisible : " + dossier + "/" + nom +
                          (S_ISDIR(info.st_mode) ? " est un dossier" : ""));
    std::string ligne;
    if (!std::getline(flux_, ligne))
        throw EchecImport(nom + " : ligne d'en-tête absente");
    ligne_ = 1;
    // A byte order mark left in place would become part of the first column's name and make its
    // lookup fail.
    if (ligne.substr(0, 3) == "\xEF\xBB\xBF")
        ligne.erase(0, 3);
    if (!ligne.empty() && ligne.back() == '\r')
        ligne.pop_back();
    if (utf8::premierOctetInvalide(ligne) != std::string_view::npos)
        throw EchecImport(nom + ":1: en-tête qui n'est pas du texte UTF-8");
    for (std::string_view c : decouper(ligne))
        entete_.emplace_back(c);
    // When a name is repeated, emplace keeps the first column.
    for (std::size_t i = 0; i < entete_.size(); ++i)
        index_.emplace(entete_[i], i);
    for (const std::string &c : colonnes)
        if (index_.find(c) == index_.end())
            throw EchecImport(nom + ":1: colonne « " + c + " » absente de l'en-tête");
}

bool Tsv::suivante()
{
    while (std::getline(flux_, texte_)) {
        // Counted before anything can throw, and for empty lines too, so ou names the true line of
        // the table.
        ++ligne_;
        if (!texte_.empty() && texte_.back() == '\r')
            texte_.pop_back();
        if (texte_.empty())
            continue;
        reparation_.clear();
        champs_ = decouper(texte_);
        // Must precede the UTF-8 report, which uses a tab count as an index into entete_.
        if (champs_.size() != entete_.size())
            throw LigneInvalide(std::to_string(champs_.size()) + " champs au lieu de " +
                                std::to_string(entete_.size()));
        if (const std::size_t mauvais = utf8::premierOctetInvalide(texte_); mauvais != std::string::npos) {
            const auto colonne = std::count(texte_.begin(), texte_.begin() + static_cast<std::ptrdiff_t>(mauvais), '\t');
            char octet[8];
            std::snprintf(octet, sizeof octet, "%02X", static_cast<unsigned char>(texte_[mauvais]));
            const std::string ou = "octet " + std::string(octet) + " qui n'est pas du texte UTF-8 dans « " +
                                   entete_[static_cast<std::size_t>(colonne)] + " »";
            if (!reparerUtf8_)
                throw LigneInvalide(ou);
            // The new text invalidates the views in champs_, hence the second split.
            texte_ = utf8::remplacerInvalides(texte_);
            champs_ = decouper(texte_);
            reparation_ = ou + ", remplacé par U+FFFD";
        }
        return true;
    }
    // getline stops the same way at the end of the table and on a read error; only bad tells them
    // apart.
    if (flux_.bad())
        throw EchecImport(nom_ + " : erreur de lecture après la ligne " + std::to_string(ligne_));
    return false;
}

std::size_t Tsv::indexColonne(const std::string &colonne) const { return index_.at(colonne); }

// Needs a line loaded by suivante; an unknown column name makes at throw std::out_of_range.
std::string_view Tsv::champ(const std::string &colonne) const { return champs_[index_.at(colonne)]; }

std::string_view Tsv::requis(const std::string &colonne) const
{
    const std::string_view v = champ(colonne);
    if (v.empty())
        throw LigneInvalide("champ « " + colonne + " » vide");
    return v;
}

std::string Tsv::ou() const { return nom_ + ":" + std::to_string(ligne_); }

std::string dateIso(std::string_view v, const std::string &colonne)
{
    // 2024-03-01 becomes 20240301; any other shape reaches dateValide as an empty string.
    const std::string jour = v.size() == 10 && v[4] == '-' && v[7] == '-'
                                 ? std::string(v.substr(0, 4)) + std::string(v.substr(5, 2)) + std::string(v.substr(8, 2))
                                 : std::string();
    if (!dateValide(jour))
        throw LigneInvalide("date « " + std::string(v) + " » non ISO (AAAA-MM-JJ) dans « " + colonne + " »");
    return jour;
}

std::optional<std::string> dateIsoVide(std::string_view v, const std::string &colonne)
{
    if (v.empty())
        return std::nullopt;
    return dateIso(v, colonne);
}

std::int64_t entier(std::string_view v, const std::string &colonne)
{
    std::int64_t n = 0;
    const auto [fin, erreur] = std::from_chars(v.data(), v.data() + v.size(), n);
    // from_chars takes a minus sign but no plus or leading space. Comparing fin refuses 12a, and a
    // value beyond 64 bits sets erreur.
    if (v.empty() || erreur != std::errc() || fin != v.data() + v.size())
        throw LigneInvalide("« " + std::string(v) + " » n'est pas un nombre entier dans « " + colonne + " »");
    return n;
}

std::int64_t montant(std::string_view v, const std::string &colonne)
{
    const std::size_t point = v.find('.');
    const std::string_view entiere = v.substr(0, point);
    const std::string_view decimales = point == std::string_view::npos ? std::string_view() : v.substr(point + 1);
    // Signs, .5 and 12. are all refused. Twelve digits before the point, times 10000, stay well
    // inside 64 bits.
    bool ok = !entiere.empty() && entiere.size() <= 12 && decimales.size() <= 4 &&
              (point == std::string_view::npos || !decimales.empty());
    for (char c : entiere)
        ok = ok && c >= '0' && c <= '9';
    for (char c : decimales)
        ok = ok && c >= '0' && c <= '9';
    if (!ok)
        throw LigneInvalide("montant « " + std::string(v) + " » invalide dans « " + colonne + " »");
    std::int64_t valeur = 0;
    for (char c : entiere)
        valeur = valeur * 10 + (c - '0');
    std::int64_t fraction = 0;
    // Pads the decimals to four digits: 12.5 gives a fraction of 5000 and a result of 125000.
    for (std::size_t i = 0; i < 4; ++i)
        fraction = fraction * 10 + (i < decimales.size() ? decimales[i] - '0' : 0);
    return valeur * 10000 + fraction;
}

} // namespace ccam::import
