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

} // namespace ccam
