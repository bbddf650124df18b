/*
 * Turns a hand-written text table of "key = term | term" lines into a map from a folded key to
 * lists of folded words. lireVocabulaire walks the file, settles bad UTF-8 first, then hands each
 * line that is neither blank nor a comment to lireLigne. That helper reports a bad line by
 * throwing LigneInvalide, which the caller turns into EchecImport or a journal entry according to
 * ignorer. lireLigne touches the map only in its last statement, so a rejected line leaves nothing
 * behind.
 */
#include "Vocabulaire.h"

#include "../commun/Mots.h"
#include "../commun/Utf8.h"
#include "Tsv.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>

namespace ccam::import {

namespace {

std::string_view sansBlancs(std::string_view s)
{
    // '\r' counts as a blank because getline leaves it at the end of each line of a CRLF file.
    const auto blanc = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!s.empty() && blanc(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && blanc(s.back()))
        s.remove_suffix(1);
    return s;
}

std::vector<std::string> mots(std::string_view texte)
{
    std::vector<std::string> out;
    for (Mot &m : decouperMots(texte))
        if (!m.plie.empty()) // a lone combining mark folds to nothing: no word
            out.push_back(std::move(m.plie));
    return out;
}

// One line into the table; throws LigneInvalide with the reason.
void lireLigne(std::string_view ligne, Vocabulaire &v)
{
    // Only the first '=' separates: "a = b = c" has "a" on its left and "b = c" as its term text.
    const std::size_t egal = ligne.find('=');
    if (egal == std::string_view::npos)
        throw LigneInvalide("« = » absent : « " + std::string(ligne) + " »");
    const std::string_view gauche = sansBlancs(ligne.substr(0, egal));
    const std::vector<std::string> motsCle = mots(gauche);
    if (motsCle.empty() || motsCle.size() > kMotsParCle)
        throw LigneInvalide(motsCle.empty() ? "mot absent avant « = »"
                                            : "plus de " + std::to_string(kMotsParCle) + " mots avant « = » : « " +
                                                  std::string(gauche) + " »");
    // A key of several words is stored glued: the search glues neighbouring typed words to meet it.
    std::vector<std::string> cle(1);
    // A key that splits into "mal", "de" and "dos" is stored as "maldedos".
    for (const std::string &m : motsCle)
        cle[0] += m;
    std::vector<std::vector<std::string>> cibles;
    std::string_view reste = ligne.substr(egal + 1);
    // Runs once per '|' and once more for the last term, so "x = a |" is refused: the second pass
    // finds an empty term.
    while (true) {
        const std::size_t barre = reste.find('|');
        const std::string_view terme = sansBlancs(reste.substr(0, barre));
        std::vector<std::string> m = mots(terme);
        if (m.empty())
            throw LigneInvalide("terme vide après « " + std::string(gauche) + " = »");
        if (m.size() > kMotsParCible)
            throw LigneInvalide("terme de plus de " + std::to_string(kMotsParCible) + " mots : « " +
                                std::string(terme) + " »");
        cibles.push_back(std::move(m));
        if (barre == std::string_view::npos)
            break;
        reste.remove_prefix(barre + 1);
    }
    // Works on a copy of the terms gathered by earlier lines, which survive if this one is
    // refused. Duplicates go before the limit is tested: with 5 terms held, a line bringing one
    // known and one new term makes 6 and passes, while two new ones make 7 and the whole line is
    // refused.
    const auto deja = v.find(cle[0]);
    std::vector<std::vector<std::string>> ajoutees;
    if (deja != v.end())
        ajoutees = deja->second;
    for (auto &c : cibles)
        if (std::find(ajoutees.begin(), ajoutees.end(), c) == ajoutees.end())
            ajoutees.push_back(std::move(c));
    if (ajoutees.size() > kCiblesParMot)
        throw LigneInvalide("plus de " + std::to_string(kCiblesParMot) + " termes pour « " + cle[0] + " »");
    v[cle[0]] = std::move(ajoutees);
}

} // namespace

// rejetees and *repares are added to, never reset, so the caller sets their starting values.
Vocabulaire lireVocabulaire(const std::string &chemin, const std::string &nom, bool ignorer, std::ostream &journal,
                            std::int64_t &rejetees, std::int64_t *repares)
{
    std::error_code ec;
    if (!std::filesystem::is_regular_file(chemin, ec))
        throw EchecImport("Table de vocabulaire introuvable ou illisible : " + chemin);
    std::ifstream f(chemin, std::ios::binary);
    if (!f)
        throw EchecImport("Table de vocabulaire illisible : " + chemin);
    Vocabulaire v;
    std::string ligne;
    for (std::int64_t numero = 1; std::getline(f, ligne); ++numero) {
        std::string_view l = ligne;
        // Left in place, the byte order mark would hide a leading '#' or stick to the first key.
        if (numero == 1 && l.substr(0, 3) == "\xEF\xBB\xBF")
            l.remove_prefix(3);
        // Declared outside the if because l may point into it until lireLigne has returned.
        std::string repare;
        if (const std::size_t mauvais = utf8::premierOctetInvalide(l); mauvais != std::string_view::npos) {
            char octet[8];
            std::snprintf(octet, sizeof octet, "%02X", static_cast<unsigned char>(l[mauvais]));
            std::size_t colonne = 1;
            // Counts characters, not bytes: continuation bytes (10xxxxxx) add nothing. With "é"
            // (two bytes) before the bad byte, mauvais is 2 and colonne is 2.
            for (std::size_t i = 0; i < mauvais; ++i)
                colonne += (static_cast<unsigned char>(l[i]) & 0xC0) != 0x80;
            const std::string message = nom + ":" + std::to_string(numero) + ": octet " + octet +
                                        " qui n'est pas du texte UTF-8 à la colonne " + std::to_string(colonne) +
                                        " (la table s'enregistre en UTF-8)";
            if (!ignorer)
                throw EchecImport(message);
            journal << "texte réparé : " << message << ", remplacé par U+FFFD\n";
            if (repares)
                ++*repares;
            repare = utf8::remplacerInvalides(l);
            l = repare;
        }
        l = sansBlancs(l);
        // Tested after the UTF-8 check, so a bad byte inside a comment line still stops the import
        // or counts as a repair.
        if (l.empty() || l.front() == '#')
            continue;
        try {
            lireLigne(l, v);
        } catch (const LigneInvalide &e) {
            const std::string message = nom + ":" + std::to_string(numero) + ": " + e.what();
            if (!ignorer)
                throw EchecImport(message);
            journal << "ligne ignorée : " << message << '\n';
            ++rejetees;
        }
    }
    // getline ends the loop on a read error as it does at the end of the file; without this test a
    // truncated table would pass for a complete one.
    if (f.bad())
        throw EchecImport("Table de vocabulaire illisible : " + chemin);
    return v;
}

std::string vocabulaireParDefaut()
{
    // Relative to the tool, installed as in the build tree (no build path is
    // compiled in).
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec)
        return {};
    // The ".." parts are resolved on the text alone, without following links.
    const std::filesystem::path table = (exe.parent_path() / CCAM_VOCABULAIRE_RELATIF).lexically_normal();
    return std::filesystem::is_regular_file(table, ec) ? table.string() : std::string();
}

} // namespace ccam::import
