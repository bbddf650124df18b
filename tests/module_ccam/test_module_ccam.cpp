// Number and text routines of ModuleCCAM, under both decimal separators.

#include "ModuleCCAM.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <cmath>

using namespace ModuleCCAM;

namespace {

class Regional {
public:
    explicit Regional(const char *nom) { QLocale::setDefault(QLocale(QString::fromLatin1(nom))); }
    ~Regional() { QLocale::setDefault(QLocale(QStringLiteral("fr_FR"))); }
};

} // namespace

TEST(ConvertitEnDouble, SousLesDeuxSeparateurs)
{
    struct Cas {
        const char *locale;
        QString texte;
        double attendu;
    };
    const std::vector<Cas> cas = {
        {"fr_FR", "3,5", 3.5},
        {"fr_FR", "3.5", 3.5},       // the other separator, swapped
        {"fr_FR", " 12 ", 12},
        {"fr_FR", "-0,25", -0.25},
        {"fr_FR", "abc", 0},         // no separator: nothing to swap
        {"fr_FR", "", 0},
        {"fr_FR", "1.234,5", 0},     // only the last separator is swapped: "1.234.5" does not read
        {"fr_FR", "inf", 0},         // not a finite number
        {"en_US", "3,5", 3.5},
        {"en_US", "3.5", 3.5},
        {"en_US", "1,234", 1.234},   // never a group separator: 1234 would be a wrong price
        {"C", "2,5", 2.5},
        {"C", "x,y", 0},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(std::string(c.locale) + " " + c.texte.toStdString());
        Regional r(c.locale);
        EXPECT_DOUBLE_EQ(ConvertitEnDouble(c.texte), c.attendu);
    }
}

TEST(NormaliseMontant, DeuxDecimalesDemiAuDessusDeZero)
{
    struct Cas {
        QString texte;
        QString attendu;
    };
    // Halves (x.xx5) go away from zero, judged on the digits the text shows,
    // not on the nearest binary double (2.675 is stored as 2.67499999...).
    const std::vector<Cas> cas = {
        {"2.675", "2,68"},     {"1,005", "1,01"},   {"0,125", "0,13"},   {"-2,675", "-2,68"},
        {"2,674999", "2,67"},  {"0,005", "0,01"},   {"0,004", "0,00"},   {"-0,004", "0,00"},
        {"9,995", "10,00"},    {"99999999,995", "100000000,00"},          {"25", "25,00"},
        {"", ""},              {"   ", ""},          {"  10 F", "10,00"}, {"10 f ", "10,00"},
        {"12,5 E", "12,50"},   {"19,06 EUR", "19,06"}, {"3 F 50", "3,00"},
        {"F10", "0,00"},       {"E", "0,00"},       {"abc", "0,00"},     {"1e3", "1,00"},
        {"1234567,5", "1234567,50"}, // no group separator
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.texte.toStdString());
        EXPECT_EQ(NormaliseMontant(c.texte), c.attendu);
    }
}

TEST(NormaliseMontant, SeparateurRegional)
{
    Regional r("en_US");
    EXPECT_EQ(NormaliseMontant("2,675"), "2.68");
    EXPECT_EQ(NormaliseMontant("1234567.5"), "1234567.50");
    EXPECT_EQ(FormateMontant("10 F"), "10.00");
}

TEST(FormateMontant, ReluPuisReformate)
{
    EXPECT_EQ(FormateMontant("10 F"), "10,00");
    EXPECT_EQ(FormateMontant("7.5E"), "7,50");
    EXPECT_EQ(FormateMontant(""), "0,00"); // "" read back is 0
    EXPECT_EQ(FormateMontant("E12"), "0,00");
}

TEST(FormateDecimales, HorsDesLimitesDUnMontantRefuse)
{
    // Inside: the text reads back as the amount it says.
    for (const double v : {0.0, 12.345, -40.5, 1e14, -922337203685477.0}) {
        SCOPED_TRACE(v);
        const QString t = FormateDecimales(v, 2);
        ASSERT_TRUE(LitNombreRegional(t).has_value()) << t.toStdString();
        EXPECT_NEAR(*LitNombreRegional(t), v, 0.005);
    }
    // Outside: the conversion error the price methods already end with.
    for (const double v : {std::numeric_limits<double>::max(), -std::numeric_limits<double>::max(), 1e15, -1e300}) {
        SCOPED_TRACE(v);
        try {
            const QString t = FormateDecimales(v, 2);
            ADD_FAILURE() << "écrit " << t.size() << " caractères";
        } catch (const AutomationError &e) {
            EXPECT_EQ(e.code(), AutomationError::DepassementDeCapacite);
        }
    }
    const QString enorme = QLocale::c().toString(std::numeric_limits<double>::max(), 'f', 0);
    EXPECT_THROW(FormateMontant(enorme), AutomationError);
    EXPECT_THROW(NormaliseMontant("-" + enorme + " F"), AutomationError);
}

TEST(Montant, VirguleFixeEtCentiemes)
{
    struct Cas {
        double valeur;
        Montant montant;
        QString centiemes;
    };
    const std::vector<Cas> cas = {
        {12.3456, 123456, "1234,56"}, {25, 250000, "2500"},     {0.1, 1000, "10"},
        {-5.5, -55000, "-550"},       {12.34565, 123457, "1234,57"}, // half of the fifth decimal
        {0.00005, 1, "0,01"},         {0, 0, "0"},              {40.5, 405000, "4050"},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.valeur);
        const auto m = MontantDepuisDouble(c.valeur);
        ASSERT_TRUE(m.has_value());
        EXPECT_EQ(*m, c.montant);
        EXPECT_EQ(TexteCentiemes(*m), c.centiemes);
    }
    EXPECT_FALSE(MontantDepuisDouble(1e300).has_value());
    EXPECT_FALSE(MontantDepuisDouble(NAN).has_value());
    EXPECT_EQ(TexteCentiemes(std::numeric_limits<Montant>::min()), "-92233720368547758,08");
}

TEST(TexteNombre, QuinzeChiffresSignificatifs)
{
    EXPECT_EQ(TexteNombre(12.34 * 100), "1234"); // 1233.9999999999998 in binary
    EXPECT_EQ(TexteNombre(0.1 + 0.2), "0,3");
    EXPECT_EQ(TexteNombre(1.5), "1,5");
    EXPECT_EQ(TexteNombre(123456.7), "123456,7"); // no group separator
}

TEST(Textes, EspacesEtPaires)
{
    EXPECT_EQ(SupprimeEspaces("  A B  "), "A B");
    EXPECT_EQ(SupprimeEspaces("\tA "), "\tA"); // spaces only
    EXPECT_EQ(ListePaires({}), "");
    EXPECT_EQ(ListePaires({{" A ", " x ", "c"}, {"B", "y", ""}}), "A|x|B|y");
    EXPECT_EQ(ListePaires({{"", "", ""}}), "|");
}

int main(int argc, char **argv)
{
    QLocale::setDefault(QLocale(QStringLiteral("fr_FR")));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

TEST(MajusculeSansAccent, TableEtMajusculesDeQt)
{
    struct Cas {
        QString texte, attendu;
    };
    const std::vector<Cas> cas = {
        {"échographie", "ECHOGRAPHIE"},
        {"àáâãäåÀÁÂÃÄÅ çÇ èéêëÈÉÊË ìíîïÌÍÎÏ òóôõöÒÓÔÕÖ ùúûüÙÚÛÜ ýÝ", "AAAAAAAAAAAA CC EEEEEEEE IIIIIIII OOOOOOOOOO UUUUUUUU YY"},
        {"cœur", "CŒUR"},       // upper-cased, not spelt out
        {"ß", "ß"},             // one character stays one: not SS
        {"ÿ ñ æ", "Ÿ Ñ Æ"},     // outside the table: upper case only, looked up once
        {"a1-b\tc", "A1-B\tC"},
        {"", ""},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.texte.toStdString());
        EXPECT_EQ(MajusculeSansAccent(c.texte), c.attendu);
    }
}
