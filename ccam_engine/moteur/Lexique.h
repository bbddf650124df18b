// The words a lexical search looks for, and the full-text query built from them.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace ccam {

// Distinct words kept of each term (the first ones typed): a pasted text
// costs no more than a term of this many words.
inline constexpr std::size_t kMotsParTerme = 8;

// One required word and the forms that satisfy it.
struct MotCherche {
    std::string plie;                              // as typed, folded
    std::string racine;                            // its root; empty below 4 letters
    std::vector<std::vector<std::string>> cibles;  // vocabulary terms (or the other reading), each all of its words
    std::vector<std::string> approches;            // index words one edit away (the fallback)
    // A vocabulary key of 3 letters or fewer meets only label words equal to it.
    bool exact = false;
    // Derivation stage: the label words beginning with this also satisfy the word.
    std::string derive;
    // A word glued from words typed apart: those words, the other reading.
    std::vector<MotCherche> parties;
};

// Keys of this many letters or fewer meet only equal label words.
inline constexpr std::size_t kLongueurCleExacte = 3;
// Shortest word the derivation stage widens, and the shortest prefix it keeps.
inline constexpr std::size_t kLongueurDerivation = 6;
inline constexpr std::size_t kPrefixeDerivation = 5;

// Prefix of a word shared by its derived forms: its first max(5, n - 3)
// letters; empty below 6 letters or for words holding anything but a-z.
std::string prefixeDerive(std::string_view motPlie);

// Letters (code points) of a folded word.
std::size_t lettres(std::string_view utf8);

// What the full-text query asks, besides the words' label forms.
struct PorteeRequete {
    bool notes = false; // a word may also be met by a word of the act's notes
    bool partiel = false; // any word suffices (the words joined by OR)
    // The words' own label forms (without them, their notes forms only; the
    // words typed apart of a glued word keep all their forms).
    bool libelles = true;
    // What the words typed apart of a glued word are asked with.
    PorteeRequete parties() const { return {notes, partiel, true}; }
};

// Articles and the like (de, la, l, d, du...), left out of a search that has other words.
bool motOutil(std::string_view motPlie);

// Words of the terms, folded: at most kMotsParTerme distinct words of each
// term, each word once over the three terms. Articles and the like (de, la,
// l, d, du, des, le, les, un, une, et, en, a, au, aux) are dropped when any
// other word remains, so "pose de stérilet" needs no "de" in the label.
std::vector<MotCherche> analyserTermes(const std::vector<std::string_view> &termes);

// Adds the vocabulary terms stored as "w1 w2|w3" (those it has already are skipped).
void ajouterCibles(MotCherche &mot, std::string_view stockees);

// Longest prefix the full-text index holds lists for (its prefix= option).
inline constexpr std::size_t kPrefixeIndexe = 8;

// FTS5 query: for each word, its alternatives joined by OR (the word as a
// prefix of an indexed form, its root equal to an indexed root, each
// vocabulary term as all of its words as prefixes, each near word as a
// prefix); the words joined by AND. Every word is a quoted string, so no term
// can change the query; empty when there is no word. With connus (the label
// words, sorted), a long label prefix that begins no other word is asked
// equal: the rows are the same.
std::string requeteLexicale(const std::vector<MotCherche> &mots, PorteeRequete portee = {},
                            const std::vector<std::string> *connus = nullptr);

// One word's alternatives, each a full-text query of its own, in the order
// requeteLexicale writes them (the words typed apart of a glued word aside:
// the word also meets the rows all of them meet).
std::vector<std::string> alternativesSeparees(const MotCherche &m, PorteeRequete portee,
                                              const std::vector<std::string> *connus = nullptr);

} // namespace ccam
