// Small NX files written by a test, and the entry points the NX tests read.
#pragma once
#include "Fixture.h"

#include <string>
#include <utility>
#include <vector>

namespace nxfixture {

using namespace moteur;

// One 128-character record in ISO-8859-1: the prefix, then fields at their offsets.
inline std::string enregistrement(const std::string &prefixe, const std::vector<std::pair<int, std::string>> &champs)
{
    // Starting from blanks keeps unset columns blank. Each value replaces as many characters as it
    // has, so the record stays at 128 only if every field ends within it; a longer one would
    // stretch the record. Later fields overwrite earlier ones.
    std::string r(128, ' ');
    r.replace(0, prefixe.size(), prefixe);
    for (const auto &[offset, valeur] : champs)
        r.replace(static_cast<std::size_t>(offset), valeur.size(), valeur);
    return r;
}

// Every Latin-1 character from 0x80 up becomes two bytes: 0xE9 gives 0xC3 then 0xA9. A converted
// record is therefore still 128 characters but may be more than 128 bytes.
inline std::string latin1VersUtf8(const std::string &s)
{
    std::string out;
    for (unsigned char c : s) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// The code must have at most 13 characters, as the subtraction is unsigned. "AAAA001" gets six
// blanks.
inline std::string code13(const std::string &code) { return code + std::string(13 - code.size(), ' '); }

struct Historique {
    std::string debut;         // effect date of a 210 record
    std::string modificateurs; // its modifiers
};

struct ActeFixture {
    std::string code = "AAAA001";
    std::string libelle = "Premier acte";   // long label
    std::vector<Historique> historiques = {{"20000101", "AB"}}; // newest first, as in real files
    std::vector<std::string> associes = {}; // associable acts (activity 1, rule 6) of every history
    // Each slot takes nine digits, three for the grid and six for the price in hundredths: 003
    // then 012345 is 123.45.
    std::string prix = "003012345000050000"; // 320 slots from 20000101: grid 3 at 123.45, grid 0 at 500.00
    std::string niveaux;                     // 101-03 levels ("000001000002"), none when empty
    // Written in the same record as the levels, so it has no effect when niveaux is empty.
    std::string place = "000001000000";
};

// A whole file: header, one TB11 row, the acts, a trailer whose totals match.
struct FichierFixture {
    std::string date = "20240209";
    std::string chrono = "00005";
    char type = '1';
    std::vector<ActeFixture> actes = {ActeFixture{}};
    std::vector<std::string> tables = {}; // reference table records after the TB11 one, in increasing type

    // Records are appended in file order, and the index where each act, activity and phase starts
    // is kept so that its closing record can count back to it. A test that adds or removes records
    // in the result must also correct the counts.
    std::vector<std::string> enregistrements() const
    {
        std::vector<std::string> r;
        // The chrono needs exactly five characters to fill columns 84 to 88, just before the type
        // at 89.
        r.push_back(enregistrement("000", {{5, "00000001000000"}, {52, date}, {84, chrono}, {89, std::string(1, type)},
                                           {90, "1401"}, {94, "07600"}}));
        r.push_back(enregistrement("0110101", {{7, "003F2005032500000000" "0001906" "1000"}}));
        r.insert(r.end(), tables.begin(), tables.end());
        for (const ActeFixture &a : actes) {
            const std::size_t acte = r.size();
            r.push_back(enregistrement("1010101", {{7, code13(a.code)}, {20, "court"}, {90, "0"}, {91, "0"},
                                                   {92, "20000101"}, {100, "00000000"}}));
            // Levels are filled with zeros up to 60 characters, which ends them at column 67 where
            // the place starts. They must not exceed 60.
            if (!a.niveaux.empty())
                r.push_back(enregistrement("1010301", {{7, a.niveaux + std::string(60 - a.niveaux.size(), '0')},
                                                       {67, a.place}}));
            r.push_back(enregistrement("1015001", {{7, a.libelle}}));
            r.push_back(enregistrement("1100101", {{7, "200001010000000000000000"}, {31, "1N1"}}));
            const std::size_t activite = r.size();
            r.push_back(enregistrement("2010101", {{7, "1"}}));
            // Histories are written in the order given, without sorting, each followed by its own
            // associations record if there are any.
            for (const Historique &h : a.historiques) {
                r.push_back(enregistrement("2100101", {{7, h.debut + "0000000000000000"}, {31, h.modificateurs},
                                                       {41, "99TS"}, {63, "ADC"}}));
                if (!a.associes.empty()) {
                    std::vector<std::pair<int, std::string>> champs;
                    for (std::size_t i = 0; i < a.associes.size(); ++i) {
                        // Eight acts at most fit in a record: 14 characters each from column 7 end
                        // at 118, and their rules take 119 to 126. A ninth code would start on the
                        // first rule.
                        champs.emplace_back(7 + static_cast<int>(i) * 14, code13(a.associes[i]) + "1");
                        champs.emplace_back(119 + static_cast<int>(i), "6");
                    }
                    r.push_back(enregistrement("2200101", champs));
                }
            }
            const std::size_t phase = r.size();
            r.push_back(enregistrement("3010101", {{7, "000000000"}}));
            r.push_back(enregistrement("3100101", {{7, "200001010000000000000000"}, {31, "00"}, {36, "000000"},
                                                   {43, "1000"}, {59, "000000"}}));
            r.push_back(enregistrement("3200101", {{7, a.prix}}));
            // The + 1 counts the closing record itself. In the default act the phase holds 301,
            // 310, 320 and 399, so this writes 00004. The closings run from the inside out because
            // each outer count includes the inner closing records: 00007 for the activity, then
            // 00011 for the act.
            r.push_back(enregistrement("3990101", {{7, compte(r.size() + 1 - phase)}}));
            r.push_back(enregistrement("2990101", {{7, compte(r.size() + 1 - activite)}}));
            r.push_back(enregistrement("1990101", {{7, compte(r.size() + 1 - acte)}}));
        }
        const std::string n = std::to_string(actes.size());
        // The trailer counts itself too: the default file has 13 records before it, so the total
        // is 14.
        const std::string total = std::to_string(r.size() + 1);
        // The 1 is for the TB11 row, which is always written.
        const std::string t = std::to_string(1 + tables.size());
        // Totals are padded to fixed widths, ten digits then six for each of the others. The
        // number of acts serves three times, as each act here writes one 101-01, one 201 and one
        // 301 record.
        r.push_back(enregistrement("999", {{5, "00000001000000"}, {52, std::string(10 - total.size(), '0') + total +
                                                    std::string(6 - t.size(), '0') + t +
                                                    std::string(6 - n.size(), '0') + n + std::string(6 - n.size(), '0') +
                                                    n + std::string(6 - n.size(), '0') + n}}));
        return r;
    }

    // Five digits with leading zeros, so n must stay below 100000.
    static std::string compte(std::size_t n)
    {
        const std::string s = std::to_string(n);
        return std::string(5 - s.size(), '0') + s;
    }
};

// Every record, the last included, ends with a newline. The records are Latin-1, and utf8 converts
// them only in the text returned.
inline std::string texte(const std::vector<std::string> &enregistrements, bool utf8 = false)
{
    std::string t;
    for (const std::string &e : enregistrements)
        t += (utf8 ? latin1VersUtf8(e) : e) + "\n";
    return t;
}

// Index of the first record of that prefix.
inline std::size_t trouver(const std::vector<std::string> &r, const std::string &prefixe)
{
    for (std::size_t i = 0; i < r.size(); ++i)
        if (r[i].compare(0, prefixe.size(), prefixe) == 0)
            return i;
    // Not found gives the size, which is not a valid index: check it before using it on r.
    return r.size();
}

// Imports into d/ccam.db with the arguments, and writes d/SESAM.ini.
inline fixture::Resultat importerNx(const fixture::Dossier &d, std::vector<std::string> arguments)
{
    // Base is the same ccam.db that --output names, so a connection through this ini reads what
    // was just imported.
    d.ecrire("SESAM.ini", "[CCAM]\nBase=ccam.db\n");
    arguments.push_back("--output");
    arguments.push_back((d.chemin / "ccam.db").string());
    return fixture::importer(d, arguments);
}

// Entry points as texts: codes and labels joined with "|".
inline std::string joindre(const Lignes<3> &l, bool avecLibelle = false)
{
    // Trailing blanks of the codes are removed, so expected texts can be written "A|B", or
    // "A=label|B=label" with labels.
    std::string t;
    for (const auto &r : l) {
        if (!t.empty())
            t += '|';
        t += sansBlancs(r[0]);
        if (avecLibelle)
            t += "=" + r[1];
    }
    return t;
}

inline Lignes<3> modificateurs(const std::string &code, int32_t activite)
{
    Tampon c(code);
    Tableau<EnregistrementCCAM3> a;
    // The result serves as the number of records to read, so zero or a negative one gives an empty
    // list. The texts are copied before the array is freed on return.
    const int32_t r = GetModificateurActe_CCAM_K4(c.p(), activite, &a.a);
    return lignes<3>(a.a, r);
}

inline Lignes<3> associations(const std::string &code, int32_t activite, const std::string &date)
{
    Tampon c(code), d(date);
    Tableau<EnregistrementCCAM3> a;
    const int32_t r = ListeCodeAssociationActeDate_CCAM_K4(c.p(), activite, d.p(), &a.a);
    return lignes<3>(a.a, r);
}

inline std::string regroupement(const std::string &code, int32_t activite, const std::string &date)
{
    Tampon c(code), d(date);
    Tableau<EnregistrementCCAM3> a;
    const int32_t r = GetCodeRegroupement_CCAM_K4(c.p(), activite, d.p(), &a.a);
    const auto l = lignes<3>(a.a, r);
    // First field of the first record; "" stands for both no record and a failed call.
    return l.empty() ? std::string() : l[0][0];
}

inline std::pair<std::string, std::string> version()
{
    Sortie v, d;
    Version_CCAM_K4(&v.s, &d.s);
    // The texts are copied into the pair before v and d free their strings.
    return {v.texte(), d.texte()};
}

// The price text at a date on a grid, "" when there is none.
inline std::string prixTexte(const std::string &code, const std::string &date, const std::string &grille,
                             int32_t activite = 1)
{
    const Prix p = prix(code, date, grille, activite);
    // Both tests are needed before reading the first record: a positive result, and a record
    // really present in the array.
    return p.resultat > 0 && !p.lignes.empty() ? p.lignes[0][0] : std::string();
}

} // namespace nxfixture
