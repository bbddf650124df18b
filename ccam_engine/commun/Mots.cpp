/*
 * Cuts UTF-8 text into words and folds each one. decouperMots reads one code point at a time, lets
 * caractereDeMot decide whether it extends the current word or ends it, and hands each finished
 * slice to plierMot. Slices are taken from the original bytes, so folding never shifts the offsets
 * being tracked.
 */
#include "Mots.h"

#include "Utf8.h"

namespace ccam {

bool caractereDeMot(char32_t c)
{
    if (c < 0x80)
        return (c >= U'0' && c <= U'9') || (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z');
    // Superscript digits, ordinal signs, the micro sign and fractions count as word characters, so
    // "cm²" stays one word; « and the no-break space separate.
    if (c < 0xC0)
        return c == 0xAA || c == 0xB2 || c == 0xB3 || c == 0xB5 || c == 0xB9 || c == 0xBA ||
               (c >= 0xBC && c <= 0xBE);
    if (c < 0x2000)
        return c != 0xD7 && c != 0xF7;
    // The typographic apostrophe and the hyphens that trait knows fall outside these two ranges,
    // so they separate words.
    if (c < 0x2C00)
        return (c >= 0x2070 && c <= 0x2089) || (c >= 0x2150 && c <= 0x218F);
    // U+FFFD is what utf8::lire gives for an invalid byte, so a damaged byte splits a word.
    if ((c >= 0x2E00 && c <= 0x2E7F) || (c >= 0x3000 && c <= 0x303F) || (c >= 0xFE10 && c <= 0xFE6F) ||
        (c >= 0xFF01 && c <= 0xFF0F) || (c >= 0xFF1A && c <= 0xFF20) || c == 0xFFFD)
        return false;
    return true;
}

namespace {

// Lower-case base letter of a Latin letter, 0 when c is none ('?' in the tables).
char basLatin(char32_t c)
{
    if (c >= U'A' && c <= U'Z')
        return static_cast<char>(c + 0x20);
    if (c >= U'a' && c <= U'z')
        return static_cast<char>(c);
    if (c < 0xC0 || c > 0x17F)
        return 0;
    static constexpr std::string_view latin1 = // U+00C0 .. U+00FF
        "aaaaaa?ceeeeiiii?nooooo?ouuuuy??aaaaaa?ceeeeiiii?nooooo?ouuuuy?y";
    static constexpr std::string_view etendu = // U+0100 .. U+017F
        "aaaaaaccccccccddddeeeeeeeeeegggggggghhhhiiiiiiiiii??jjkkkllllllllllnnnnnnnnnoooooo??rrrrrrssssssss"
        "ttttttuuuuuuuuuuuuwwyyyzzzzzzs";
    static_assert(latin1.size() == 0x40 && etendu.size() == 0x80);
    const char b = c <= 0xFF ? latin1[c - 0xC0] : etendu[c - 0x100];
    return b == '?' ? 0 : b;
}

bool trait(char32_t c) { return c == U'-' || c == 0x2010 || c == 0x2011; }

} // namespace

std::string plierMot(std::string_view texte)
{
    std::string out;
    out.reserve(texte.size());
    for (std::size_t pos = 0; pos < texte.size();) {
        const char32_t c = utf8::lire(texte, pos);
        if (c >= 0x300 && c <= 0x36F)
            continue;
        // Handled apart because basLatin can return only one letter, and has none for these.
        if (c == 0x152 || c == 0x153)
            out += "oe";
        else if (c == 0xC6 || c == 0xE6)
            out += "ae";
        else if (const char b = basLatin(c))
            out += b;
        else
            utf8::ecrire(out, c);
    }
    return out;
}

std::vector<Mot> decouperMots(std::string_view texte)
{
    std::vector<Mot> mots;
    // Byte offset where the current word starts; npos while between words.
    std::size_t debut = std::string_view::npos;
    bool lie = false;
    std::size_t separateurs = 0; // characters since the last word
    bool traits = true;          // all of them hyphens
    for (std::size_t pos = 0; pos < texte.size();) {
        const std::size_t avant = pos;
        const char32_t c = utf8::lire(texte, pos);
        if (caractereDeMot(c)) {
            if (debut == std::string_view::npos) {
                debut = avant;
                // "sous-cutané" gives "sous", then "cutane" marked as joined; with "sous - cutané"
                // three separators were counted, so it is not.
                lie = !mots.empty() && separateurs == 1 && traits;
            }
            continue;
        }
        if (debut != std::string_view::npos) {
            mots.push_back({plierMot(texte.substr(debut, avant - debut)), lie});
            debut = std::string_view::npos;
            // Reset before the current character is counted below, since it is already the first
            // separator after the word.
            separateurs = 0;
            traits = true;
        }
        ++separateurs;
        traits = traits && trait(c);
    }
    // A word that runs to the end of the text meets no separator to close it.
    if (debut != std::string_view::npos)
        mots.push_back({plierMot(texte.substr(debut)), lie});
    return mots;
}

} // namespace ccam
