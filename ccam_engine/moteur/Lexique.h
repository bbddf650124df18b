// Full-text query built from the terms a user typed.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace ccam {

// FTS5 query: every word of every term (a run of letters and digits, as the
// tokenizer cuts them) as a quoted string followed by the prefix star, joined
// by AND. Everything else separates words and is dropped, so no term can
// change the query; an empty result means nothing to search.
std::string requeteLexicale(const std::vector<std::string_view> &termes);

} // namespace ccam
