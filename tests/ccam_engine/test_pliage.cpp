// The engine's folding against the dialog's MajusculeSansAccent on Qt's
// upper-casing, over every character of the blocks it covers and of the data.
#include "Reference.h"
#include "commun/Pliage.h"
#include "commun/Utf8.h"

#include <QString>
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

namespace {

// Folds the same UTF-8 text with ccam::plier and reference::plier and expects identical bytes. The
// inputs come from code points encoded one by one here, from a table of fixed texts, and from the
// distinct characters of the real tables when those are present. The fixed table also states the
// expected result, so an error shared by both foldings still fails.
std::string utf8De(char32_t c)
{
    std::string s;
    ccam::utf8::ecrire(s, c);
    return s;
}

TEST(Pliage, CommeLeDialogueSurLesBlocsCouverts)
{
    // Both ends of a range are included, so the last pair tests a single character. The controls
    // 0x7F to 0x9F are left out.
    const std::vector<std::pair<char32_t, char32_t>> blocs = {
        {0x20, 0x7E}, {0xA0, 0x17F}, {0x3B1, 0x3C9}, {0x410, 0x45F}, {0x2000, 0x206F}, {0x20AC, 0x20AC}};
    for (const auto &[debut, fin] : blocs)
        for (char32_t c = debut; c <= fin; ++c) {
            const std::string s = utf8De(c);
            EXPECT_EQ(ccam::plier(s), reference::plier(s)) << "U+" << std::hex << static_cast<unsigned>(c);
        }
}

TEST(Pliage, TableDuDialogueEtCasParticuliers)
{
    const std::vector<std::pair<const char *, const char *>> cas = {
        {"Échographie", "ECHOGRAPHIE"},
        {"àáâãäåÀÁÂÃÄÅ çÇ èéêëÈÉÊË ìíîïÌÍÎÏ òóôõöÒÓÔÕÖ ùúûüÙÚÛÜ ýÝ", "AAAAAAAAAAAA CC EEEEEEEE IIIIIIII OOOOOOOOOO UUUUUUUU YY"},
        {"cœur", "CŒUR"},   // upper-cased, not spelt out
        {"ÿ ñ ø æ", "Ÿ Ñ Ø Æ"}, // outside the table: upper case only
        {"µm²", "\u039CM²"},    // micro sign -> capital mu, as Qt does
        {"ß", "ß"},
        {"a\u00A0b", "A\u00A0B"},
        {"", ""},
    };
    for (const auto &[texte, attendu] : cas) {
        EXPECT_EQ(ccam::plier(texte), attendu) << texte;
        EXPECT_EQ(reference::plier(texte), attendu) << texte;
    }
    // Invalid bytes become U+FFFD, as Qt reads them.
    EXPECT_EQ(ccam::plier("a\xFFz"), "A\xEF\xBF\xBDZ");
}

TEST(Pliage, TousLesCaracteresDesLibellesReels)
{
    const std::filesystem::path dossier = std::filesystem::path(std::getenv("CCAM_DATA_DIR")) / "ccam";
    if (!std::filesystem::exists(dossier / "actes.tsv"))
        GTEST_SKIP() << "données CCAM absentes (" << dossier << ") : test sauté";
    std::set<std::string> caracteres;
    for (const char *f : {"actes.tsv", "arborescence.tsv", "dico_action.tsv", "dico_acces.tsv", "dico_topographie.tsv"}) {
        std::ifstream in(dossier / f, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        const std::string texte = s.str();
        // The loop has no increment: lire moves pos past one character, and the bytes between
        // avant and pos are that character. A two-byte "é" at 3 leaves pos at 5 and stores
        // substr(3, 2).
        for (std::size_t pos = 0; pos < texte.size();) {
            const std::size_t avant = pos;
            ccam::utf8::lire(texte, pos);
            caracteres.insert(texte.substr(avant, pos - avant));
        }
    }
    // Without this floor, empty or unreadable tables would leave nothing to compare and the test
    // would pass.
    EXPECT_GT(caracteres.size(), 80u);
    for (const std::string &c : caracteres)
        EXPECT_EQ(ccam::plier(c), reference::plier(c)) << "« " << c << " »";
}

} // namespace
