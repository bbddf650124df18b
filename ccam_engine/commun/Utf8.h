// Minimal UTF-8 decoding and encoding.
#pragma once
#include <string>
#include <string_view>

namespace ccam::utf8 {

// Decodes the code point at text[pos] and advances pos; an invalid or
// truncated sequence yields U+FFFD and skips one byte.
char32_t lire(std::string_view text, std::size_t &pos);

void ecrire(std::string &out, char32_t c);

// Longest prefix of text of at most max bytes that does not cut a code point.
std::size_t coupure(std::string_view text, std::size_t max);

// Offset of the first byte that is not part of a valid UTF-8 sequence, or npos.
std::size_t premierOctetInvalide(std::string_view text);

// text with each such byte replaced by U+FFFD.
std::string remplacerInvalides(std::string_view text);

} // namespace ccam::utf8
