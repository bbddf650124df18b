/*
 * Rewrites text in a single pass, one code point at a time, replacing typographic variants by
 * plain spellings and keeping case and accents.
 */
#include "Normalisation.h"

#include "Utf8.h"

namespace ccam {

std::string normaliser(std::string_view texte)
{
    std::string out;
    out.reserve(texte.size() + 8);
    for (std::size_t pos = 0; pos < texte.size();) {
        const char32_t c = utf8::lire(texte, pos);
        switch (c) {
        case 0x2019: case 0x2018: case 0x02BC: case 0x2032: out += '\''; break;
        case 0x201C: case 0x201D: case 0x201E: case 0xAB: case 0xBB: out += '"'; break;
        case 0x153: out += "oe"; break;
        case 0x152: out += "OE"; break;
        case 0xE6: out += "ae"; break;
        case 0xC6: out += "AE"; break;
        case U' ':
            // Looks at the output, not the input, so a leading or trailing run also leaves one
            // space.
            if (out.empty() || out.back() != ' ')
                out += ' ';
            break;
        default: utf8::ecrire(out, c);
        }
    }
    return out;
}

} // namespace ccam
