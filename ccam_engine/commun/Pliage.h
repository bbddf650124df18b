// Folding of labels and searched texts, identical to the dialog's MajusculeSansAccent.
#pragma once
#include <string>
#include <string_view>

namespace ccam {

// Upper-cases one code point the way QChar::toUpper does for the characters
// the CCAM data holds (Latin-1, Latin Extended-A, basic Greek and Cyrillic);
// any other code point is returned unchanged.
char32_t majuscule(char32_t c);

// MajusculeSansAccent: the dialog's accent table first, then majuscule().
std::string plier(std::string_view utf8);

// Text given to the full-text index, and terms searched in it: the ligatures
// the tokenizer keeps as single letters are spelt out (cœur finds coeur).
std::string deligaturer(std::string_view utf8);

} // namespace ccam
