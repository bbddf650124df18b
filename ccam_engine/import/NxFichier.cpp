/*
 * Reads an NX file of fixed-width records into a Fichier, or throws EchecImport when the file as a
 * whole cannot be accepted. lireFichier builds one Lecteur, whose lire loads the file, settles its
 * encoding and hands each line to traiter. There a record is checked for length, type, field
 * contents and place after the previous record, and only then does decoder store it. Acts are
 * built in place at the end of f_.actes, so decoding relies on the order checks having passed
 * first. In tolerant mode a bad record inside an act drops that act, and reading resumes at a
 * later one.
 */
#include "NxFichier.h"

#include "../commun/Dates.h"
#include "../commun/Utf8.h"
#include "NxDisposition.h"
#include "Tsv.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <sys/stat.h>

namespace ccam::import::nx {

namespace {

// Result of a UTF-8 scan. Together the members separate three cases: no invalid byte means ASCII
// or sound UTF-8, an invalid byte with no multibyte sequence suggests ISO-8859-1, and both at once
// mean damaged UTF-8.
struct Utf8Lu {
    std::size_t premierInvalide = std::string_view::npos; // offset of the first byte outside a valid sequence
    bool multioctet = false;                             // a valid sequence of two bytes or more seen
};

// With jusquAuBout false the scan stops at the first invalid byte, which is enough to locate a
// fault in one record. With true it goes on until it has seen both an invalid byte and a multibyte
// sequence, in whichever order they come, since nothing later could change the verdict.
Utf8Lu lireUtf8(std::string_view t, bool jusquAuBout)
{
    Utf8Lu r;
    const auto *debut = reinterpret_cast<const unsigned char *>(t.data());
    const auto *p = debut;
    const auto *fin = p + t.size();
    while (p < fin) {
        const unsigned char c = *p;
        if (c < 0x80) {
            ++p;
            continue;
        }
        // n is the number of continuation bytes the lead byte calls for. It stays 0 for a stray
        // continuation byte, for C0 and C1, which could only start overlong forms, and for F5 and
        // above, so all of these are refused below.
        int n = 0;
        char32_t v = 0;
        if (c >= 0xC2 && c <= 0xDF) {
            n = 1;
            v = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            n = 2;
            v = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            n = 3;
            v = c & 0x07;
        }
        // The strict comparison keeps p[n] inside the text: a lead byte with n = 2 needs 3 bytes
        // left, so a sequence cut off by the end is invalid and is never read past the end.
        bool bon = n > 0 && fin - p > n;
        for (int i = 1; bon && i <= n; ++i) {
            if ((p[i] & 0xC0) != 0x80)
                bon = false;
            v = (v << 6) | (p[i] & 0x3F);
        }
        // Overlong forms, surrogates, beyond U+10FFFF.
        if (bon && ((n == 2 && v < 0x800) || (n == 3 && (v < 0x10000 || v > 0x10FFFF)) || (v >= 0xD800 && v <= 0xDFFF)))
            bon = false;
        if (!bon) {
            if (r.premierInvalide == std::string_view::npos)
                r.premierInvalide = static_cast<std::size_t>(p - debut);
            if (!jusquAuBout || r.multioctet)
                return r;
            // Only the lead byte is skipped after a fault, so that a valid sequence starting right
            // behind it is still recognised.
            ++p;
            continue;
        }
        r.multioctet = true;
        if (r.premierInvalide != std::string_view::npos)
            return r;
        p += n + 1;
    }
    return r;
}

bool ascii(std::string_view t)
{
    for (char c : t)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

// One record: its bytes, read by character offsets.
class Enregistrement {
public:
    // The record keeps a view, not a copy, so the buffer behind octets must outlive it. In
    // ISO-8859-1 and in pure ASCII one byte is one character and no index is built. In UTF-8 the
    // start of each character is noted: "aéb" is the bytes 61 C3 A9 62 and gives the index 0, 1,
    // 3, 4.
    Enregistrement(std::string_view octets, bool latin1) : octets_(octets), latin1_(latin1)
    {
        if (!latin1 && !ascii(octets)) {
            for (std::size_t i = 0; i < octets.size(); ++i)
                if ((static_cast<unsigned char>(octets[i]) & 0xC0) != 0x80)
                    index_.push_back(static_cast<std::uint32_t>(i));
            // The closing entry is the end of the last character. It lets tranche take a slice
            // that reaches the end of the record, and it is why longueur subtracts 1.
            index_.push_back(static_cast<std::uint32_t>(octets.size()));
        }
    }
    std::size_t longueur() const { return index_.empty() ? octets_.size() : index_.size() - 1; }
    // Bytes of characters [offset, offset + n); the record has its full length.
    std::string_view tranche(int offset, int n) const
    {
        // Neither branch checks that the record is long enough, so callers must compare longueur
        // first; traiter, typeLisible and the reading of a refused act's code each do.
        if (index_.empty())
            return octets_.substr(static_cast<std::size_t>(offset), static_cast<std::size_t>(n));
        const std::uint32_t a = index_[static_cast<std::size_t>(offset)];
        const std::uint32_t b = index_[static_cast<std::size_t>(offset + n)];
        return octets_.substr(a, b - a);
    }
    // The text in UTF-8, blanks on the right kept.
    std::string brut(int offset, int n) const
    {
        const std::string_view t = tranche(offset, n);
        if (!latin1_)
            return std::string(t);
        std::string out;
        out.reserve(t.size());
        // An ISO-8859-1 byte has the value of its Unicode code point, so it can be encoded
        // directly: E9 becomes the two bytes C3 A9.
        for (unsigned char c : t)
            utf8::ecrire(out, c);
        return out;
    }
    std::string texte(int offset, int n) const { return droite(brut(offset, n)); }
    // Bytes of this record quoted in a message, in UTF-8.
    std::string cite(std::string_view t) const
    {
        if (!latin1_)
            return std::string(t);
        std::string out;
        for (unsigned char c : t)
            utf8::ecrire(out, c);
        return out;
    }
    // For a repeated field, offset is its position in the first slot and pas leads to the same
    // field in the next ones: offset 10 and pas 8 put slot 2 at 26.
    std::string texte(const Champ &c, int slot = 0) const { return texte(c.offset + slot * c.pas, c.longueur); }
    std::string_view chiffres(const Champ &c, int slot = 0) const { return tranche(c.offset + slot * c.pas, c.longueur); }
    // An unused slot of a repeated group is blank, or zeros and blanks ("000 00000000...").
    bool slotVide(const Champ &c, int slot) const
    {
        // The whole width of the group is tested, not just the field c, so the answer is the same
        // for whichever field of the group is passed. A slot holding a single meaningful character
        // in another of its fields counts as used.
        for (char ch : tranche(c.debutGroupe + slot * c.pas, c.pas))
            if (ch != ' ' && ch != '0')
                return false;
        return true;
    }

    static std::string droite(std::string s)
    {
        while (!s.empty() && s.back() == ' ')
            s.pop_back();
        return s;
    }

private:
    std::string_view octets_;
    bool latin1_;
    std::vector<std::uint32_t> index_; // character -> byte, only for UTF-8 records with multibyte characters
};

// Accepts ASCII digits alone: a sign, a blank or an empty view is refused. This is the check that
// must come before nombre.
bool chiffresSeulement(std::string_view s)
{
    if (s.empty())
        return false;
    for (char c : s)
        if (c < '0' || c > '9')
            return false;
    return true;
}

// Expects digits and verifies nothing, neither the characters nor overflow; up to 18 digits fit in
// the result. An empty view gives 0.
std::int64_t nombre(std::string_view s)
{
    std::int64_t v = 0;
    for (char c : s)
        v = v * 10 + (c - '0');
    return v;
}

// The kinds of records, for their order.
enum class Sorte {
    // Aucune has two uses: it is the state before the first record, and the kind given to types
    // from 100 up that sorte does not list.
    Aucune, Entete, Table, Acte, ActeSuite, Histo, HistoSuite, Activite, HistoActivite, Association,
    Phase, PhaseSuite, HistoPhase, Prix, HistoPhaseCompl, FinPhase, FinActivite, FinActe, Fin
};

Sorte sorte(int type, int rubrique)
{
    switch (type) {
    case 0: return Sorte::Entete;
    case 101: return rubrique == 1 ? Sorte::Acte : Sorte::ActeSuite;
    case 110: return Sorte::Histo;
    case 120: case 130: case 140: return Sorte::HistoSuite;
    case 201: return Sorte::Activite;
    case 210: return Sorte::HistoActivite;
    case 220: return Sorte::Association;
    case 301: return rubrique == 1 ? Sorte::Phase : Sorte::PhaseSuite;
    case 310: return Sorte::HistoPhase;
    case 320: return Sorte::Prix;
    case 350: return Sorte::HistoPhaseCompl;
    case 399: return Sorte::FinPhase;
    case 299: return Sorte::FinActivite;
    case 199: return Sorte::FinActe;
    case 999: return Sorte::Fin;
    // The type -1 that traiter holds while a record's type is still unknown also lands here and
    // yields Table. What matters to the error handling is that it is not Acte.
    default: return type < 100 ? Sorte::Table : Sorte::Aucune;
    }
}

// Which kinds may come just before each kind.
bool suitePermise(Sorte avant, Sorte s)
{
    using S = Sorte;
    const auto parmi = [&](std::initializer_list<S> l) {
        for (S x : l)
            if (x == avant)
                return true;
        return false;
    };
    switch (s) {
    // The header is accepted as the first record alone, because no accepted record leaves Aucune
    // as the previous kind.
    case S::Entete: return avant == S::Aucune;
    case S::Table: return parmi({S::Entete, S::Table});
    case S::Acte: return parmi({S::Entete, S::Table, S::FinActe});
    case S::ActeSuite: return parmi({S::Acte, S::ActeSuite});
    case S::Histo: return parmi({S::Acte, S::ActeSuite, S::Histo, S::HistoSuite});
    case S::HistoSuite: return parmi({S::Histo, S::HistoSuite});
    case S::Activite: return parmi({S::Histo, S::HistoSuite, S::FinActivite});
    case S::HistoActivite: return parmi({S::Activite, S::HistoActivite, S::Association});
    case S::Association: return parmi({S::HistoActivite, S::Association});
    case S::Phase: return parmi({S::HistoActivite, S::Association, S::FinPhase});
    case S::PhaseSuite: return parmi({S::Phase, S::PhaseSuite});
    case S::HistoPhase: return parmi({S::Phase, S::PhaseSuite, S::HistoPhase, S::Prix});
    case S::Prix: return parmi({S::HistoPhase, S::Prix});
    case S::HistoPhaseCompl: return parmi({S::HistoPhase, S::Prix, S::HistoPhaseCompl});
    case S::FinPhase: return parmi({S::HistoPhase, S::Prix, S::HistoPhaseCompl});
    // An activity may close without a phase, but not without a HistoActivite. Likewise an act may
    // close straight after its Histo records, with no activity at all.
    case S::FinActivite: return parmi({S::HistoActivite, S::Association, S::FinPhase});
    case S::FinActe: return parmi({S::Histo, S::HistoSuite, S::FinActivite});
    case S::Fin: return parmi({S::Entete, S::Table, S::FinActe});
    case S::Aucune: break;
    }
    return false;
}

std::string nomType(int type, int rubrique, bool avecRubrique)
{
    char b[16];
    if (avecRubrique)
        std::snprintf(b, sizeof b, "%03d-%02d", type, rubrique);
    else
        std::snprintf(b, sizeof b, "%03d", type);
    return b;
}

// Holds the state of one pass over one file: position, previous record, open act and counters. An
// instance serves for a single call of lire, which moves the result out and resets nothing.
class Lecteur {
public:
    Lecteur(const std::string &chemin, const Options &o, std::ostream &journal) : o_(o), journal_(journal)
    {
        f_.chemin = chemin;
    }

    Fichier lire()
    {
        struct stat info {};
        // A directory can be opened as a stream on some systems and would fail only on reading, so
        // the kind of file is tested first to give a clear message.
        if (::stat(f_.chemin.c_str(), &info) != 0)
            throw EchecImport("Fichier NX introuvable : " + f_.chemin);
        if (!S_ISREG(info.st_mode))
            throw EchecImport("Fichier NX illisible (ce n'est pas un fichier) : " + f_.chemin);
        std::ifstream flux(f_.chemin, std::ios::binary);
        if (!flux)
            throw EchecImport("Fichier NX illisible : " + f_.chemin);
        std::ostringstream tout;
        tout << flux.rdbuf();
        if (flux.bad())
            throw EchecImport("Fichier NX illisible : " + f_.chemin);
        // The views taken by traiter point into this string, which therefore has to live until the
        // loop over the lines has ended.
        const std::string contenu = std::move(tout).str();
        // Invalid bytes in a file that holds UTF-8 sequences are faults of a UTF-8 copy, not ISO-8859-1 text.
        const Utf8Lu lu = lireUtf8(contenu, true);
        // The encoding is decided once for the whole file, because a single record may hold too
        // few accented letters to tell. A lone E9 before a plain letter, with no multibyte
        // sequence anywhere, makes the file ISO-8859-1.
        latin1_ = lu.premierInvalide != std::string_view::npos && !lu.multioctet;
        utf8Defectueux_ = lu.premierInvalide != std::string_view::npos && lu.multioctet;
        f_.encodage = latin1_ ? "ISO-8859-1" : ascii(contenu) ? "ASCII" : "UTF-8";

        // A UTF-8 copy saved by an editor may open with a BOM, which is no part of the header record.
        std::size_t pos = !latin1_ && contenu.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
        while (pos < contenu.size()) {
            std::size_t fin = contenu.find('\n', pos);
            // A last line without a line end is still read. When the file does end with one, pos
            // equals the size after it and no empty record is added, whereas a blank line in the
            // middle counts as a record of 0 characters and is refused.
            if (fin == std::string::npos)
                fin = contenu.size();
            std::string_view ligne(contenu.data() + pos, fin - pos);
            if (!ligne.empty() && ligne.back() == '\r')
                ligne.remove_suffix(1);
            pos = fin + 1;
            // Raised before the record is handled, so that messages, opening positions and the
            // trailer's total all count from 1.
            ++numero_;
            traiter(ligne);
        }
        if (numero_ == 0)
            throw EchecImport(f_.chemin + " : fichier vide, en-tête (enregistrement 000) absent");
        // A file that ends without its trailer fails even in tolerant mode, since a cut file could
        // otherwise pass for a complete one with fewer acts.
        if (precedent_ != Sorte::Fin) {
            if (acte_)
                echecFatal(std::to_string(numero_) + ": fin du fichier dans l'acte " + f_.actes.back().code +
                           " (enregistrement 199 absent)");
            echecFatal(std::to_string(numero_) + ": fin de fichier (enregistrement 999) absente : fichier tronqué ?");
        }
        f_.enregistrements = numero_;
        return std::move(f_);
    }

private:
    [[noreturn]] void echecFatal(const std::string &quoi) { throw EchecImport(f_.chemin + ":" + quoi); }

    // Handles one record and decides what a fault costs. LigneInvalide thrown anywhere below is
    // caught at the end, where it either becomes an EchecImport or makes the reader drop the
    // record or the whole act. The state for the next record is updated last, so a refused record
    // is never the one its successor is compared with.
    void traiter(std::string_view ligne)
    {
        const Enregistrement e(ligne, latin1_);
        int type = -1, rubrique = 0;
        try {
            if (precedent_ == Sorte::Fin)
                throw LigneInvalide("enregistrement après la fin de fichier (999)");
            std::string defaut;
            if (e.longueur() != static_cast<std::size_t>(kLongueurEnregistrement))
                defaut = "enregistrement de " + std::to_string(e.longueur()) + " caractères au lieu de " +
                         std::to_string(kLongueurEnregistrement);
            // The record is scanned again only when the whole file was found damaged. If it also
            // has a wrong length, this message replaces the length message.
            if (const std::size_t mauvais = utf8Defectueux_ ? lireUtf8(ligne, false).premierInvalide
                                                            : std::string_view::npos;
                mauvais != std::string_view::npos) {
                char octet[8];
                std::snprintf(octet, sizeof octet, "%02X", static_cast<unsigned char>(ligne[mauvais]));
                std::size_t colonne = 1;
                // Turns the byte offset into a column counted from 1 by skipping continuation
                // bytes: with the bytes C3 A9 FF the fault is at offset 2 and is reported in
                // column 2.
                for (std::size_t i = 0; i < mauvais; ++i)
                    colonne += (static_cast<unsigned char>(ligne[i]) & 0xC0) != 0x80;
                defaut = "octet " + std::string(octet) + " qui n'est pas du texte UTF-8 à la colonne " +
                         std::to_string(colonne) + " d'un fichier en UTF-8";
            }
            if (!defaut.empty()) {
                // Its type still says what the record belonged to: a bad act is dropped and counted, a record
                // of an act already dropped is skipped with it, the trailer's totals still see it.
                const int t = typeLisible(e, rubrique);
                if (t >= 0) {
                    // Set before the throw because the handler needs it: a damaged header or
                    // trailer must be fatal, and a damaged 101-01 must start the skipping of its
                    // act.
                    type = t;
                    compterSorte(sorte(type, rubrique), type);
                    const Sorte s = sorte(type, rubrique);
                    if (resynchronisation_ && s != Sorte::Acte && s != Sorte::Fin)
                        return;
                } else {
                    // typeLisible may have filled in the rubrique before giving up, so it is
                    // cleared again to match the type left at -1.
                    rubrique = 0;
                }
                throw LigneInvalide(defaut);
            }
            const std::string_view t = e.tranche(0, 3);
            if (!chiffresSeulement(t))
                throw LigneInvalide("type d'enregistrement « " + e.cite(t) + " » non numérique");
            type = static_cast<int>(nombre(t));
            if (!typeConnu(type))
                throw LigneInvalide("type d'enregistrement " + nomType(type, 0, false) + " inconnu");
            const bool avecRubrique = type != 0 && type != 999;
            int sequence = 0;
            if (avecRubrique) {
                const std::string_view r = e.tranche(3, 2), s = e.tranche(5, 2);
                if (!chiffresSeulement(r) || !chiffresSeulement(s))
                    throw LigneInvalide("rubrique ou séquence « " + e.cite(r) + e.cite(s) +
                                        " » non numérique (type " + nomType(type, 0, false) + ")");
                rubrique = static_cast<int>(nombre(r));
                sequence = static_cast<int>(nombre(s));
            }
            const auto disposition = champs(type, rubrique);
            if (disposition.empty())
                throw LigneInvalide("enregistrement " + nomType(type, rubrique, true) + " inconnu");
            const Sorte s = sorte(type, rubrique);
            // Without a header the file is probably not an NX file at all, so this fails at once
            // whatever the options.
            if (numero_ == 1 && s != Sorte::Entete)
                throw EchecImport(f_.chemin + ":1: en-tête (enregistrement 000) absent : le fichier commence par un "
                                              "enregistrement " + nomType(type, rubrique, avecRubrique));
            // Counting comes before the skip below, because the trailer announces the activities
            // and phases of dropped acts too. Moving it after the return would make the totals
            // disagree as soon as one act is dropped.
            compterSorte(s, type);
            if (resynchronisation_) {
                if (s != Sorte::Acte && s != Sorte::Fin)
                    return;
                // The dropped act never closed, so precedent_ still names a record inside it.
                // Without the reset to FinActe, the order check would refuse the act or trailer
                // that ends the skipping.
                resynchronisation_ = false;
                precedent_ = Sorte::FinActe; // an act or the trailer may follow
            }
            // Must run before decoder, which converts digit fields with nombre without checking
            // them again.
            verifierChamps(e, disposition);
            // Table types may repeat but not go down: after a type 23, another 23 or a 62 is
            // accepted and an 11 is refused.
            if (!suitePermise(precedent_, s) || (s == Sorte::Table && type < dernierTable_))
                throw LigneInvalide("enregistrement " + nomType(type, rubrique, avecRubrique) +
                                    " hors de sa place (après un enregistrement " + nomPrecedent_ + ")");
            if (s == Sorte::ActeSuite)
                verifierOrdreActe(rubrique, sequence);
            decoder(e, s, type, rubrique, sequence);
            precedent_ = s;
            nomPrecedent_ = nomType(type, rubrique, avecRubrique);
            if (s == Sorte::Table)
                dernierTable_ = type;
        } catch (const LigneInvalide &err) {
            const std::string message = f_.chemin + ":" + std::to_string(numero_) + ": " + err.what();
            // The header, the trailer and the first record are fatal even in tolerant mode: the
            // first two vouch for the file as a whole and have no act that could be dropped in
            // their place.
            const bool fatal = !o_.ignorerEnregistrementsInvalides || type == 0 || type == 999 || numero_ == 1;
            if (fatal)
                throw EchecImport(message);
            ++f_.enregistrementsRejetes;
            // The second condition covers a 101-01 refused before its act was opened: there is
            // nothing to remove, yet the records that follow belong to it and have to be skipped.
            if (acte_ || sorte(type, rubrique) == Sorte::Acte) {
                // The act cannot be trusted: drop it and go on at the next act.
                std::string code = acte_ ? f_.actes.back().code : std::string("?");
                // The code occupies the 13 characters from offset 7, hence the minimum of 20. It
                // is quoted only if it is one word of valid UTF-8, so that the journal stays
                // readable; otherwise the act is logged as "?".
                if (!acte_ && e.longueur() >= 20) // the code of a refused 101-01, when it can be read
                    if (std::string lu = e.texte(7, 13); !lu.empty() && lu.find(' ') == std::string::npos &&
                                                         lireUtf8(lu, false).premierInvalide == std::string_view::npos)
                        code = std::move(lu);
                if (acte_)
                    f_.actes.pop_back();
                acte_ = false;
                ++f_.actesRejetes;
                resynchronisation_ = true;
                journal_ << "acte ignoré (" << code << ") : " << message << '\n';
            } else {
                journal_ << "enregistrement ignoré : " << message << '\n';
            }
        }
    }

    // The type of a record whose first 7 characters name a known record, -1 otherwise (rubrique set too).
    static int typeLisible(const Enregistrement &e, int &rubrique)
    {
        if (e.longueur() < 7 || !chiffresSeulement(e.tranche(0, 3)))
            return -1;
        const int type = static_cast<int>(nombre(e.tranche(0, 3)));
        if (!typeConnu(type))
            return -1;
        rubrique = 0;
        if (type != 0 && type != 999) {
            // The séquence is not tested, since the type and the rubrique are enough to find the
            // kind of record.
            if (!chiffresSeulement(e.tranche(3, 2)))
                return -1;
            rubrique = static_cast<int>(nombre(e.tranche(3, 2)));
        }
        return champs(type, rubrique).empty() ? -1 : type;
    }

    void verifierChamps(const Enregistrement &e, std::span<const Champ> disposition)
    {
        for (const Champ &c : disposition) {
            if (c.genre == 'A')
                continue;
            for (int slot = 0; slot < c.repetitions; ++slot) {
                // Unused slots are skipped for repeated fields only. A blank in a field that is
                // not repeated is refused, as it is not a number.
                if (c.repetitions > 1 && e.slotVide(c, slot))
                    continue;
                const std::string_view v = e.chiffres(c, slot);
                if (!chiffresSeulement(v))
                    throw LigneInvalide("« " + e.cite(v) + " » n'est pas numérique (champ " + c.nom + ")");
                if (c.genre == 'D' && v != "00000000" && !dateValide(v))
                    throw LigneInvalide("« " + e.cite(v) + " » n'est ni une date ni 00000000 (champ " + c.nom + ")");
            }
        }
    }

    // Rubriques of an act in increasing order; a séquence continues the one before.
    void verifierOrdreActe(int rubrique, int sequence)
    {
        // After rubrique 50 séquence 2, either 50 séquence 3 or a higher rubrique at séquence 1
        // may come. Rubrique 52 may also start again at séquence 1, which begins another note. As
        // a séquence above 1 needs its predecessor, acteSuite can rely on a note being there to
        // extend.
        const bool suite = rubrique == rubriqueActe_ && sequence == sequenceActe_ + 1;
        const bool nouvelle = sequence == 1 && (rubrique > rubriqueActe_ || (rubrique == 52 && rubriqueActe_ == 52));
        if (!suite && !nouvelle)
            throw LigneInvalide("enregistrement " + nomType(101, rubrique, true) + " séquence " +
                                std::to_string(sequence) + " hors de sa place (après 101-" +
                                (rubriqueActe_ < 10 ? "0" : "") + std::to_string(rubriqueActe_) + " séquence " +
                                std::to_string(sequenceActe_) + ")");
        rubriqueActe_ = rubrique;
        sequenceActe_ = sequence;
    }

    // Eight zeros stand for no date, and the result expresses that as an empty string.
    static std::string dateOuVide(std::string_view v) { return v == "00000000" ? std::string() : std::string(v); }

    std::string dateRequise(const Enregistrement &e, const Champ &c)
    {
        const std::string_view v = e.chiffres(c);
        if (v == "00000000")
            throw LigneInvalide(std::string("date absente (00000000) dans le champ ") + c.nom);
        return std::string(v);
    }

    // Checks a closing record against the position of its opening one, both included: an act
    // opened at record 40 and closed at record 55 must announce 16. Records nested in between
    // count as well, so an act's figure includes those of its activities and phases.
    void compter(const Enregistrement &e, int type, std::int64_t ouverture, const char *ouvrant)
    {
        const std::int64_t annonce = nombre(e.chiffres(champ(type, 1, "NBENR")));
        const std::int64_t lus = numero_ - ouverture + 1;
        if (annonce != lus)
            throw LigneInvalide("enregistrement " + nomType(type, 1, true) + " : " + std::to_string(annonce) +
                                " enregistrements annoncés (champ NBENR), " + std::to_string(lus) +
                                " depuis l'enregistrement " + ouvrant + " n° " + std::to_string(ouverture));
    }

    // Valid only while acte_ is true; otherwise the list may be empty or its last act already
    // finished.
    Acte &acte() { return f_.actes.back(); }

    // Stores a record whose fields and place have been checked. New elements are appended, and
    // later records reach them through back(), so each one attaches to the latest act, activity,
    // period, phase or tariff. Content that those checks cannot judge is refused here with
    // LigneInvalide.
    void decoder(const Enregistrement &e, Sorte s, int type, int rubrique, int sequence)
    {
        switch (s) {
        case Sorte::Entete: entete(e); break;
        case Sorte::Table: table(e, type); break;
        case Sorte::Acte: {
            const std::string code = e.texte(champ(101, 1, "CODE_ACTE"));
            // Blanks on the right are already trimmed, so any space still present is at the start
            // or in the middle of the code.
            if (code.empty() || code.find(' ') != std::string::npos)
                throw LigneInvalide("code d'acte « " + code + " » invalide (champ CODE_ACTE)");
            Acte a;
            a.code = code;
            a.libelleCourt = e.texte(champ(101, 1, "LIBELLE_COURT"));
            a.type = nombre(e.chiffres(champ(101, 1, "TYPE_ACTE")));
            a.debut = dateOuVide(e.chiffres(champ(101, 1, "DATE_CREATION")));
            a.fin = dateOuVide(e.chiffres(champ(101, 1, "DATE_FIN")));
            f_.actes.push_back(std::move(a));
            // Set after the act is in the list, since the error handler removes the last act
            // whenever this flag is true.
            acte_ = true;
            ouvertureActe_ = numero_;
            rubriqueActe_ = 1;
            sequenceActe_ = 1;
            break;
        }
        case Sorte::ActeSuite: acteSuite(e, rubrique, sequence); break;
        case Sorte::Activite: {
            const std::string code = e.texte(champ(201, 1, "CODE_ACTIVITE"));
            if (code.size() != 1 || code[0] < '0' || code[0] > '9')
                throw LigneInvalide("code activité « " + code + " » non numérique (champ CODE_ACTIVITE)");
            Activite a;
            a.code = code[0] - '0';
            acte().activites.push_back(std::move(a));
            ouvertureActivite_ = numero_;
            break;
        }
        case Sorte::HistoActivite: {
            Periode p;
            p.debut = dateRequise(e, champ(210, 1, "DATE_EFFET"));
            const Champ &m = champ(210, 1, "CODE_MODIFIC");
            // Emptiness is judged on the trimmed text and not with slotVide, so a code "0" is
            // kept. The codes are joined without a separator: "A", blank, "B" gives "AB".
            for (int i = 0; i < m.repetitions; ++i)
                if (const std::string v = e.texte(m, i); !v.empty())
                    p.modificateurs += v;
            const Champ &c = champ(210, 1, "CLASSE_SPE_EX");
            for (int i = 0; i < c.repetitions; ++i)
                if (std::string v = e.texte(c, i); !v.empty())
                    p.classes.push_back(std::move(v));
            p.regroupement = e.texte(champ(210, 1, "CODE_REGR"));
            acte().activites.back().periodes.push_back(std::move(p));
            break;
        }
        case Sorte::Association: {
            const Champ &code = champ(220, 1, "CODE_ACTE_COMP");
            const Champ &activite = champ(220, 1, "ACTIVITE_COMP");
            const Champ &regle = champ(220, 1, "REGLE_TARIF_ACTIV_COMP");
            for (int i = 0; i < code.repetitions; ++i) {
                if (e.slotVide(code, i))
                    continue;
                Association a;
                a.code = e.texte(code, i);
                const std::string act = e.texte(activite, i);
                // The activity must be a single digit, because it is converted by subtracting '0'.
                // The message quotes the whole slot, as either part may be at fault.
                if (a.code.empty() || act.size() != 1 || act[0] < '0' || act[0] > '9')
                    throw LigneInvalide("acte associable « " + e.texte(code.offset + i * code.pas, code.pas) +
                                        " » invalide (champ CODE_ACTES_ACTIV_COMP)");
                a.activite = act[0] - '0';
                a.regle = e.texte(regle, i);
                acte().activites.back().periodes.back().associations.push_back(std::move(a));
            }
            break;
        }
        case Sorte::Phase: {
            Phase p;
            p.code = static_cast<int>(nombre(e.chiffres(champ(301, 1, "PHASE_TRAIT"))));
            acte().activites.back().phases.push_back(std::move(p));
            ouverturePhase_ = numero_;
            break;
        }
        case Sorte::HistoPhase: {
            Tarif t;
            t.dateEffet = dateRequise(e, champ(310, 1, "DATE_EFFET"));
            // The tariff starts without prices; the Prix records that follow add them to it.
            acte().activites.back().phases.back().tarifs.push_back(std::move(t));
            break;
        }
        case Sorte::Prix: {
            // The rubrique is passed on because the layout of a 320 record is looked up for the
            // rubrique actually read.
            const Champ &g = champ(320, rubrique, "GRILLE_TARIF");
            const Champ &p = champ(320, rubrique, "PU_BASE");
            Tarif &t = acte().activites.back().phases.back().tarifs.back();
            for (int i = 0; i < g.repetitions; ++i) {
                if (e.slotVide(g, i))
                    continue;
                // An unused slot is all zeros: grid 0 at 0.00 cannot be told from it.
                const std::int64_t grille = nombre(e.chiffres(g, i));
                // Each grid is a column of the database: one corrupted digit must not make hundreds.
                const bool connue = f_.grilles.empty() ? grille <= kGrilleMax : f_.grilles.count(grille) > 0;
                if (!connue) {
                    const std::string quoi =
                        "grille " + std::to_string(grille) +
                        (f_.grilles.empty()
                             ? " hors de 0 à " + std::to_string(kGrilleMax) +
                                   " (le fichier n'a pas de table des grilles, type 023)"
                             : std::string(" absente de la table des grilles du fichier (type 023)")) +
                        " (champ GRILLE_TARIF)";
                    // An unknown grid costs just this price in tolerant mode, not the act, which
                    // is why the fault is logged and counted here instead of being thrown. The
                    // table of grids is complete by now, as no table record is accepted once an
                    // act has begun.
                    if (!o_.ignorerEnregistrementsInvalides)
                        throw LigneInvalide(quoi);
                    journal_ << "prix ignoré (" << acte().code << ") : " << f_.chemin << ":" << numero_ << ": " << quoi
                             << '\n';
                    ++f_.prixRejetes;
                    continue;
                }
                // The amount is scaled by 100, so the digits 2880 are stored as 288000.
                t.prix.emplace_back(grille, nombre(e.chiffres(p, i)) * 100);
            }
            break;
        }
        case Sorte::FinPhase: compter(e, 399, ouverturePhase_, "301-01"); break;
        case Sorte::FinActivite: compter(e, 299, ouvertureActivite_, "201-01"); break;
        case Sorte::FinActe: {
            compter(e, 199, ouvertureActe_, "101-01");
            Acte &a = acte();
            // Trimming waits until the act closes. A blank at the end of one séquence may be the
            // space between two words, and trimming each piece would join them.
            a.libelleLong = Enregistrement::droite(std::move(a.libelleLong));
            if (a.libelleLong.empty())
                throw LigneInvalide("acte " + a.code + " sans libellé long (enregistrement 101-50)");
            for (auto &[typeNote, texte] : a.notes)
                texte = Enregistrement::droite(std::move(texte));
            // Cleared after the last check, so that a wrong count or a missing label still drops
            // the act.
            acte_ = false;
            break;
        }
        case Sorte::Fin: fin(e); break;
        // These records are checked for fields and order and counted in NBENR, but nothing from
        // them is stored.
        case Sorte::PhaseSuite: case Sorte::Histo: case Sorte::HistoSuite: case Sorte::HistoPhaseCompl:
        case Sorte::Aucune: break;
        }
    }

    // What the trailer counts, bad records included.
    void compterSorte(Sorte s, int type)
    {
        tables_ += s == Sorte::Table && type > 0 ? 1 : 0;
        actes_ += s == Sorte::Acte ? 1 : 0;
        activites_ += s == Sorte::Activite ? 1 : 0;
        phases_ += s == Sorte::Phase ? 1 : 0;
    }

    void entete(const Enregistrement &e)
    {
        f_.date = dateOuVide(e.chiffres(champ(0, 0, "DATE_CREATION_FICHIER")));
        if (f_.date.empty())
            throw LigneInvalide("date de création du fichier absente (champ DATE_CREATION_FICHIER)");
        f_.chrono = nombre(e.chiffres(champ(0, 0, "NUMERO_CHRONOLOGIQUE")));
        const std::string_view type = e.chiffres(champ(0, 0, "TYPE_FICHIER"));
        if (type != "0" && type != "1")
            throw LigneInvalide("type de fichier « " + e.cite(type) + " » ni 0 ni 1 (champ TYPE_FICHIER)");
        f_.type = type[0] - '0';
        const std::string_view v = e.chiffres(champ(0, 0, "VERSION_CCAM"));
        // The first three digits lose their leading zeros and the rest keep theirs: 07100 gives
        // "71.00".
        f_.version = std::to_string(nombre(v.substr(0, 3))) + "." + std::string(v.substr(3));
    }

    // Keeps what the import uses from a few table types; records of the other types pass the
    // checks and are then ignored. Where an entry is stored by key, a later record with the same
    // key replaces the earlier one.
    void table(const Enregistrement &e, int type)
    {
        if (type == 11) {
            // Set even when every slot is blank, so it tells that the table is present, not that
            // it holds a tariff.
            f_.aTarifsModificateurs = true;
            const auto c = [&](const char *nom) -> const Champ & { return champ(11, 1, nom); };
            for (int i = 0; i < c("GRILLE_TARIF").repetitions; ++i) {
                if (e.slotVide(c("GRILLE_TARIF"), i))
                    continue;
                ModificateurTarifLu r;
                r.grille = nombre(e.chiffres(c("GRILLE_TARIF"), i));
                r.code = e.texte(c("CODE_MODIF"), i);
                r.debut = std::string(e.chiffres(c("DATE_DEBUT"), i));
                if (r.debut == "00000000")
                    throw LigneInvalide("date absente (00000000) dans le champ DATE_DEBUT");
                r.fin = dateOuVide(e.chiffres(c("DATE_FIN"), i));
                r.forfait = nombre(e.chiffres(c("FORFAIT"), i)) * 100;
                // No coefficient (0000): the modifier multiplies by 1.
                const std::int64_t coefficient = nombre(e.chiffres(c("COEFF"), i)) * 10;
                // The scale is 10000 for a factor of 1: the digits 1500 become 15000, a factor of
                // 1.5.
                r.coefficient = coefficient == 0 ? 10000 : coefficient;
                if (r.code.empty())
                    throw LigneInvalide("code modificateur vide (champ CODE_MODIF)");
                f_.tarifsModificateurs.push_back(std::move(r));
            }
        } else if (type == 23) {
            f_.grilles[nombre(e.chiffres(champ(23, 1, "GRILLE_TARIF")))] = e.texte(champ(23, 1, "LIBELLE"));
        } else if (type == 62) {
            f_.regroupements[e.texte(champ(62, 1, "CODE_REGR"))] = e.texte(champ(62, 1, "LIBELLE"));
        } else if (type == 83) {
            f_.modificateurs[e.texte(champ(83, 1, "CODE_MODIF"))] = e.texte(champ(83, 1, "LIBELLE"));
        } else if (type == 91) {
            f_.arbre = true;
        }
    }

    void acteSuite(const Enregistrement &e, int rubrique, int sequence)
    {
        Acte &a = acte();
        if (rubrique == 3) {
            // Levels as the tables' strate: four levels of two digits.
            const Champ &niveau = champ(101, 3, "NIV");
            std::vector<std::int64_t> niveaux;
            for (int i = 0; i < niveau.repetitions; ++i)
                if (!e.slotVide(niveau, i))
                    if (const std::int64_t n = nombre(e.chiffres(niveau, i)); n > 0)
                        niveaux.push_back(n);
            std::string strate;
            if (!niveaux.empty() && niveaux.size() <= 4) {
                niveaux.resize(4, 0);
                for (std::int64_t n : niveaux) {
                    if (n > 99) {
                        strate.clear();
                        break;
                    }
                    if (!strate.empty())
                        strate += '.';
                    strate += static_cast<char>('0' + n / 10);
                    strate += static_cast<char>('0' + n % 10);
                }
            }
            a.strate = strate;
            a.place = nombre(e.chiffres(champ(101, 3, "PLACE_ARBO")));
        } else if (rubrique == 50) {
            // brut is used instead of texte to keep the blanks on the right, which belong to the
            // label when another séquence follows.
            a.libelleLong += e.brut(7, 100); // the label goes on over séquences, without a space
        } else if (rubrique == 52) {
            const Champ &texte = champ(101, 52, "TEXTE_NOTE");
            if (sequence == 1)
                a.notes.emplace_back(nombre(e.chiffres(champ(101, 52, "CODE_TYPE"))), e.brut(texte.offset, texte.longueur));
            else
                a.notes.back().second += e.brut(texte.offset, texte.longueur);
        }
    }

    // Compares the trailer's totals with what was read. An extract keeps the totals of the full
    // file, so the partial option skips the comparison. A mismatch is fatal in both modes, because
    // the record is of type 999.
    void fin(const Enregistrement &e)
    {
        if (o_.partiel)
            return;
        // ouLus is a second accepted value. Its default of -1 can never match, since an announced
        // number has no sign.
        const auto verifier = [&](const char *nom, std::int64_t lus, std::int64_t ouLus = -1) {
            const std::int64_t annonce = nombre(e.chiffres(champ(999, 0, nom)));
            if (annonce != lus && annonce != ouLus)
                throw LigneInvalide("fin de fichier : " + std::to_string(annonce) + " annoncés dans le champ " + nom +
                                    ", " + std::to_string(lus) + " lus (--partial accepte un extrait)");
        };
        // Every record, header and trailer included; the standard does not say whether they
        // count, so a total without them is accepted too.
        verifier("NOMBRE_TOTAL_ENREGISTREMENTS", numero_, numero_ - 2);
        verifier("NOMBRE_ENREGISTREMENTS_TABLES", tables_);
        verifier("NOMBRE_CODES_ACTE", actes_);
        verifier("NOMBRE_CODES_ACTE_ACTIVITE", activites_);
        verifier("NOMBRE_CODES_ACTE_ACTIVITE_PHASE", phases_);
    }

    // References, not copies: the options and the journal must outlive the reader.
    const Options &o_;
    std::ostream &journal_;
    Fichier f_;
    bool latin1_ = false;
    bool utf8Defectueux_ = false; // UTF-8 with invalid bytes: records holding one are refused
    std::int64_t numero_ = 0;
    // Kind of the last accepted record; refused and skipped records leave it as it was.
    Sorte precedent_ = Sorte::Aucune;
    std::string nomPrecedent_ = "(aucun)";
    int dernierTable_ = 0;
    // acte_ is true while the last act in the list is still open. resynchronisation_ is true while
    // the rest of a dropped act is being skipped. They are not true together, because dropping an
    // act clears the first.
    bool acte_ = false, resynchronisation_ = false;
    // Record numbers at which the current act, activity and phase opened, for compter.
    std::int64_t ouvertureActe_ = 0, ouvertureActivite_ = 0, ouverturePhase_ = 0;
    int rubriqueActe_ = 0, sequenceActe_ = 0;
    // Running totals for the trailer. They include refused and skipped records whose type could be
    // read, so they can exceed what the result holds.
    std::int64_t tables_ = 0, actes_ = 0, activites_ = 0, phases_ = 0;
};

} // namespace

// The reader is a temporary, so its references to the options and the journal last no longer than
// this call.
Fichier lireFichier(const std::string &chemin, const Options &options, std::ostream &journal)
{
    return Lecteur(chemin, options, journal).lire();
}

} // namespace ccam::import::nx
