// The control's price methods on our engine, through the command-line host,
// under several regional settings: engine and control agree on the separator.
#include "Fixture.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// Runs the ccam-k4 host as a child process through the shell, with the locale set in the command's
// environment, and reads back what it wrote to files in a temporary folder. The first test expects
// the same digits, without separator, under each locale; the second expects the separator of the
// locale inside one row of the modifier list. Both skip when the host has not been built.
struct Cas {
    const char *code, *date, *grille, *modificateurs;
    // One entry per output line, in the order the methods are named on the command line; the
    // second line joins two amounts with "@".
    std::vector<std::string> attendus; // GetLPrixCodeCCAM, GetLPrixAvecModificateurCodeCCAM
};

TEST(PrixDuControle, MemesMontantsSousChaqueReglageRegional)
{
    const std::filesystem::path hote = moteur::dossierBuild() / "bin" / "ccam-k4";
    if (!std::filesystem::exists(hote))
        GTEST_SKIP() << "hôte ccam-k4 absent (" << hote << ") : test sauté";
    // Amounts are in hundredths. For J, 66101 x 0.065 = 4296.565, rounded to 4297; AJ adds the
    // flat 2300 to give 6597. FP gives 1906 + 3500 = 5406.
    const std::vector<Cas> cas = {
        {"AAFA001", "20241231", "3", "", {"64732", "64732@0"}},
        {"AAFA001", "20250101", "003", "A", {"66101", "66101@2300"}},  // flat amount 23.00
        {"AAFA001", "20250101", "3", "J", {"66101", "66101@4297"}},    // coefficient 1.065
        {"AAFA001", "20250101", "3", "AJ", {"66101", "66101@6597"}},
        {"FERP001", "20250101", "3", "", {"0", "0@0"}},                // a price of 0.00
        {"AAFA001", "20100101", "0", "A", {"", "0@2300"}},             // -10: no price on grid 0, base 0
        {"AAQP350", "20250101", "9", "FP", {"13046", "13046@5406"}},  // the demo's act and grid: 19.06 + 35.00
    };
    // C and fr_FR are installed here; de_DE and en_US are not: the engine
    // follows the variables all the same, as Qt does.
    for (const char *locale : {"fr_FR.UTF-8", "C.UTF-8", "de_DE.UTF-8", "en_US.UTF-8"}) {
        for (const Cas &c : cas) {
            SCOPED_TRACE(std::string(locale) + " " + c.code + " " + c.date + " grille " + c.grille + " « " +
                         c.modificateurs + " »");
            fixture::Dossier d;
            // LC_ALL overrides the other two variables, which are emptied so that inherited values
            // play no part. The quotes around the modifiers matter when there are none: without
            // them the option would take the first method name as its value.
            const std::string commande = "LC_ALL=" + std::string(locale) + " LC_NUMERIC= LANG= '" + hote.string() +
                                         "' --ini '" + (moteur::dossierBuild() / "sample" / "SESAM.ini").string() +
                                         "' --code " + c.code + " --date " + c.date + " --grille " + c.grille +
                                         " --modificateurs '" + c.modificateurs +
                                         "' GetLPrixCodeCCAM GetLPrixAvecModificateurCodeCCAM >'" +
                                         (d.chemin / "out").string() + "' 2>'" + (d.chemin / "err").string() + "'";
            ASSERT_EQ(std::system(commande.c_str()), 0) << d.lire("err");
            std::istringstream sortie(d.lire("out"));
            std::vector<std::string> lignes;
            // An empty line is kept as an empty string, which the case expecting "" for a missing
            // price relies on.
            for (std::string l; std::getline(sortie, l);)
                lignes.push_back(l);
            EXPECT_EQ(lignes, c.attendus);
            EXPECT_EQ(d.lire("err"), "") << "le contrôle a signalé une anomalie";
        }
    }
}

TEST(PrixDuControle, ListeDesModificateursAvecLeSeparateurRegional)
{
    const std::filesystem::path hote = moteur::dossierBuild() / "bin" / "ccam-k4";
    if (!std::filesystem::exists(hote))
        GTEST_SKIP() << "hôte ccam-k4 absent (" << hote << ") : test sauté";
    for (const auto &[locale, montant] : std::vector<std::pair<std::string, std::string>>{
             {"fr_FR.UTF-8", "|A|Anesthesie patient < 4 ans ou > 80 ans|23,00|1,00|"},
             {"C.UTF-8", "|A|Anesthesie patient < 4 ans ou > 80 ans|23.00|1.00|"}}) {
        SCOPED_TRACE(locale);
        fixture::Dossier d;
        const std::string commande = "LC_ALL=" + locale + " '" + hote.string() + "' --ini '" +
                                     (moteur::dossierBuild() / "sample" / "SESAM.ini").string() +
                                     "' --date 20250101 --grille 3 GetModificateursCompletCCAM >'" +
                                     (d.chemin / "out").string() + "' 2>&1";
        ASSERT_EQ(std::system(commande.c_str()), 0);
        // Only this row is searched for, since the list may hold others; its amount and its
        // coefficient both carry the separator.
        EXPECT_NE(d.lire("out").find(montant), std::string::npos) << d.lire("out");
    }
}

} // namespace
