// Amounts are written with the decimal separator the control reads them with:
// the one Qt takes from LC_ALL, then LC_NUMERIC, then LANG.
#include "Moteur.h"

#include <QLocale>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

using namespace moteur;

namespace {

// An empty optional means the variable is unset, while an empty string means it is set to nothing.
// The table in OrdreDesVariables uses both.
struct Environnement {
    std::optional<std::string> lcAll, lcNumeric, lang;
};

// Changes the environment of the whole process. All three variables are written or removed on
// every call, so a case inherits nothing from the one before it.
void appliquer(const Environnement &e)
{
    const auto poser = [](const char *nom, const std::optional<std::string> &v) {
        if (v)
            ::setenv(nom, v->c_str(), 1);
        else
            ::unsetenv(nom);
    };
    poser("LC_ALL", e.lcAll);
    poser("LC_NUMERIC", e.lcNumeric);
    poser("LANG", e.lang);
}

// The price of FERP001 is 0.00: only the separator varies.
char separateurEcrit()
{
    // Each reading opens and closes its own connection, so it runs entirely under the environment
    // just applied. EXPECT is used because ASSERT needs a function returning void.
    EXPECT_GT(connecter(iniEchantillon()), 0) << derniereErreur();
    const Prix p = prix("FERP001", "20250101", "3");
    DeConnection_CCAM_K4();
    EXPECT_EQ(p.resultat, 1);
    // "0.00" has four characters, so index 1 is the separator. The '?' returned for any other
    // shape equals neither '.' nor ',', and the caller's comparison fails too.
    if (p.lignes.empty() || p.lignes[0][0].size() != 4)
        return '?';
    return p.lignes[0][0][1];
}

// Saves the three variables before each test and puts them back afterwards, so later tests see the
// environment the process started with.
class Separateur : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The value is copied into a std::string because the pointer from getenv may not survive a
        // later setenv.
        for (const char *v : {"LC_ALL", "LC_NUMERIC", "LANG"})
            if (const char *s = std::getenv(v))
                avant[v] = s;
    }
    void TearDown() override
    {
        // A name missing from the map was unset at the start, so it is removed rather than set to
        // an empty string.
        for (const char *v : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
            if (avant.count(v))
                ::setenv(v, avant[v].c_str(), 1);
            else
                ::unsetenv(v);
        }
    }
    std::map<std::string, std::string> avant;
};

TEST_F(Separateur, OrdreDesVariables)
{
    struct Cas {
        const char *nom;
        Environnement env;
        char attendu;
    };
    // Where several variables are set, the losing ones would give the other separator. In "LC_ALL
    // vide", the empty LC_ALL is passed over and de_DE gives ',', whereas en_US in LANG would give
    // '.'.
    const std::vector<Cas> cas = {
        {"LC_ALL français", {"fr_FR.UTF-8", std::nullopt, std::nullopt}, ','},
        {"LC_ALL C.UTF-8", {"C.UTF-8", std::nullopt, std::nullopt}, '.'},
        {"LC_ALL gagne sur LC_NUMERIC", {"en_GB.UTF-8", "fr_FR.UTF-8", "fr_FR.UTF-8"}, '.'},
        {"LC_ALL vide : LC_NUMERIC", {"", "de_DE.UTF-8", "en_US.UTF-8"}, ','},
        {"LC_NUMERIC gagne sur LANG", {std::nullopt, "en_US.UTF-8", "fr_FR.UTF-8"}, '.'},
        {"LANG seule", {std::nullopt, std::nullopt, "fr_FR.UTF-8"}, ','},
        {"LANG vide", {std::nullopt, "", ""}, '.'},
        {"rien", {std::nullopt, std::nullopt, std::nullopt}, '.'},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        appliquer(c.env);
        EXPECT_EQ(separateurEcrit(), c.attendu);
    }
}

TEST_F(Separateur, MemeSeparateurQueQtPourChaqueLangue)
{
    // Locales whose decimal separator Qt gives as "." or ","; the C library
    // need not know them (only C and fr_FR are installed here).
    const std::vector<const char *> noms = {
        "fr_FR.UTF-8", "fr_FR@euro", "fr_BE", "fr_CA.UTF-8", "fr_CH", "fr_LU", "de_DE", "de_AT", "de_CH.UTF-8",
        "de_LI", "it_IT", "it_CH", "es_ES", "es_MX", "es_US", "pt_PT", "pt_BR", "nl_NL", "nl_BE", "ca_ES", "eu_ES",
        "gl_ES", "oc_FR", "br_FR", "co_FR", "ro_RO", "pl_PL", "cs_CZ", "sk_SK", "sl_SI", "hr_HR", "hu_HU", "fi_FI",
        "sv_SE", "da_DK", "nb_NO", "nn_NO", "ru_RU", "uk_UA", "el_GR", "tr_TR", "lt_LT", "lv_LV", "et_EE", "bg_BG",
        "en_US.UTF-8", "en_GB", "en_ZA", "en_IN", "ja_JP", "zh_CN", "ko_KR", "he_IL", "C", "POSIX", "C.UTF-8",
    };
    for (const char *nom : noms) {
        SCOPED_TRACE(nom);
        // The expected separator comes from a QLocale built by name, so it does not depend on the
        // environment this test changes.
        const QChar qt = QLocale(QString::fromLatin1(nom)).decimalPoint().at(0);
        // Ends the test at the first locale with another separator, which also keeps the narrowing
        // to char below exact.
        ASSERT_TRUE(qt == u'.' || qt == u',') << "Qt : " << static_cast<unsigned>(qt.unicode());
        appliquer({nom, std::nullopt, std::nullopt});
        EXPECT_EQ(separateurEcrit(), static_cast<char>(qt.unicode()));
    }
}

} // namespace
