/*
 * Decodes and encodes UTF-8, with lire as the single judge of validity. It advances pos on every
 * path, so the loops built on it end even on damaged input. The two functions dealing with invalid
 * bytes rely on how far it moved to tell an error from a real U+FFFD.
 */
#include "Utf8.h"

namespace ccam::utf8 {

char32_t lire(std::string_view text, std::size_t &pos)
{
    // Unsigned, since a plain char may be negative and would spoil the comparisons and shifts. pos
    // must be below text.size(): it is read unchecked.
    const auto octet = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char b0 = octet(pos);
    if (b0 < 0x80) {
        ++pos;
        return b0;
    }
    int suite = 0;
    char32_t c = 0;
    // Smallest value that needs this length; anything lower is an overlong form, such as C0 80 for
    // zero.
    char32_t minimum = 0;
    if ((b0 & 0xE0) == 0xC0) {
        suite = 1;
        c = b0 & 0x1F;
        minimum = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        suite = 2;
        c = b0 & 0x0F;
        minimum = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        suite = 3;
        c = b0 & 0x07;
        minimum = 0x10000;
    } else {
        ++pos;
        return 0xFFFD;
    }
    // pos + suite is the index of the last byte needed, so it must lie inside the text.
    if (pos + suite >= text.size()) {
        ++pos;
        return 0xFFFD;
    }
    for (int i = 1; i <= suite; ++i) {
        const unsigned char b = octet(pos + i);
        if ((b & 0xC0) != 0x80) {
            ++pos;
            return 0xFFFD;
        }
        // For é, C3 A9: 0x03 shifted by 6 is 0xC0, and adding 0x29 gives 0xE9.
        c = (c << 6) | (b & 0x3F);
    }
    if (c < minimum || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        ++pos;
        return 0xFFFD;
    }
    pos += suite + 1;
    return c;
}

void ecrire(std::string &out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::size_t coupure(std::string_view text, std::size_t max)
{
    if (text.size() <= max)
        return text.size();
    std::size_t n = max;
    // Backs up while the first byte left out is a continuation byte: "aé" with max 2 is cut to
    // "a".
    while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80)
        --n;
    return n;
}

std::size_t premierOctetInvalide(std::string_view texte)
{
    for (std::size_t i = 0; i < texte.size();) {
        const std::size_t debut = i;
        // A U+FFFD read from one byte is an invalid byte; written out it takes three.
        if (lire(texte, i) == 0xFFFD && i == debut + 1)
            return debut;
    }
    return std::string_view::npos;
}

std::string remplacerInvalides(std::string_view texte)
{
    std::string sain;
    sain.reserve(texte.size());
    for (std::size_t i = 0; i < texte.size();) {
        const std::size_t debut = i;
        if (lire(texte, i) == 0xFFFD && i == debut + 1)
            ecrire(sain, 0xFFFD);
        else
            sain.append(texte.substr(debut, i - debut));
    }
    return sain;
}

} // namespace ccam::utf8
