/*
 * Turns text into capitals, one code point in and one out. plier decodes each character,
 * sansAccent answers for the accented letters it lists, and majuscule deals with the rest.
 * Ligatures are therefore not spelt out here: œ becomes Œ.
 */
#include "Pliage.h"

#include "Utf8.h"

namespace ccam {

char32_t majuscule(char32_t c)
{
    if (c >= U'a' && c <= U'z')
        return c - 0x20;
    if (c < 0x80)
        return c;
    if (c == 0xB5)
        return 0x39C; // micro sign -> Greek capital mu
    if (c == 0xFF)
        return 0x178;
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7)
        return c - 0x20;
    if (c >= 0x100 && c <= 0x17F) {
        if (c == 0x131)
            return U'I';
        if (c == 0x17F)
            return U'S';
        // Already capitals, or letters with no single-character capital; the parity rules below
        // would alter some of them.
        if (c == 0x130 || c == 0x138 || c == 0x149 || c == 0x178)
            return c;
        // In these ranges capitals are even and the small letter follows: U+0101 gives U+0100.
        const bool impairEnMinuscule = (c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177);
        if (impairEnMinuscule)
            return (c & 1) ? c - 1 : c;
        return (c & 1) ? c : c - 1; // 0139-0148 and 0179-017E: even code points are lower case
    }
    // Final sigma shares the capital of ordinary sigma; subtracting 0x20 would give U+03A2, which
    // is unassigned.
    if (c >= 0x3B1 && c <= 0x3C9)
        return c == 0x3C2 ? 0x3A3 : c - 0x20;
    if (c >= 0x430 && c <= 0x44F)
        return c - 0x20;
    if (c >= 0x450 && c <= 0x45F)
        return c - 0x50;
    return c;
}

namespace {

// The dialog's table; every other character is only upper-cased.
char32_t sansAccent(char32_t c)
{
    switch (c) {
    case 0xE0: case 0xE1: case 0xE2: case 0xE3: case 0xE4: case 0xE5:
    case 0xC0: case 0xC1: case 0xC2: case 0xC3: case 0xC4: case 0xC5:
        return U'A';
    case 0xC7: case 0xE7:
        return U'C';
    case 0xC8: case 0xC9: case 0xCA: case 0xCB: case 0xE8: case 0xE9: case 0xEA: case 0xEB:
        return U'E';
    case 0xCC: case 0xCD: case 0xCE: case 0xCF: case 0xEC: case 0xED: case 0xEE: case 0xEF:
        return U'I';
    case 0xD2: case 0xD3: case 0xD4: case 0xD5: case 0xD6: case 0xF2: case 0xF3: case 0xF4: case 0xF5: case 0xF6:
        return U'O';
    case 0xD9: case 0xDA: case 0xDB: case 0xDC: case 0xF9: case 0xFA: case 0xFB: case 0xFC:
        return U'U';
    case 0xDD: case 0xFD:
        return U'Y';
    default:
        // Accented letters outside the table keep their accent: ñ becomes Ñ, ÿ becomes Ÿ.
        return majuscule(c);
    }
}

} // namespace

std::string plier(std::string_view texte)
{
    std::string out;
    out.reserve(texte.size());
    for (std::size_t pos = 0; pos < texte.size();)
        utf8::ecrire(out, sansAccent(utf8::lire(texte, pos)));
    return out;
}

} // namespace ccam
