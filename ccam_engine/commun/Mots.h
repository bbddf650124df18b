// Words of a label or of a searched term, folded the same way on both sides
// of the lexical search.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace ccam {

// Characters that belong to a word as the full-text tokenizer cuts them:
// letters and digits, and the combining marks it keeps inside a word.
bool caractereDeMot(char32_t c);

// A word folded for the search: Latin letters in lower case without their
// accents (combining marks dropped), œ and æ spelt oe and ae; any other
// character as it is (the tokenizer folds its case).
std::string plierMot(std::string_view utf8);

struct Mot {
    std::string plie;
    bool lieAuPrecedent = false; // joined to the previous word by a hyphen alone
};

// Folded words of a text, in order. Everything that is not a word character
// separates words.
std::vector<Mot> decouperMots(std::string_view utf8);

} // namespace ccam
