// Full-text query built from the terms a user typed.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace ccam {

// Whether the tokenizer would make a token of some character of the word.
bool porteUnMot(std::string_view mot);

// FTS5 query: every word of every term as a quoted string (inner double
// quotes doubled) followed by the prefix star, joined by AND. Words without a
// letter or digit are dropped; an empty result means nothing to search.
std::string requeteLexicale(const std::vector<std::string_view> &termes);

} // namespace ccam
