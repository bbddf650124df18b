// The library exports the 31 entry points of the interface and nothing else,
// and depends on SQLite and the C++ runtime only.
#include "Moteur.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

namespace {

// Returns what the command writes to standard output. A command that cannot be started gives an
// empty string rather than a failure, so each caller checks the text it gets back: one compares
// the parsed names with a set of 31, the other requires "NEEDED".
std::string executer(const std::string &commande)
{
    std::string sortie;
    FILE *f = ::popen(commande.c_str(), "r");
    if (f == nullptr)
        return sortie;
    // A line longer than 4095 characters arrives in several pieces, and appending them restores
    // it.
    char tampon[4096];
    while (std::fgets(tampon, sizeof tampon, f))
        sortie += tampon;
    ::pclose(f);
    return sortie;
}

const std::string bibliotheque() { return (moteur::dossierBuild() / "lib" / "ccam_selector" / "libS_CCAMK4.so").string(); }

TEST(Exports, ExactementLesPointsEntreeDeLInterface)
{
    std::ifstream h(moteur::dossierSource() / "engine" / "ccam_K4.h");
    std::stringstream s;
    s << h.rdbuf();
    const std::string entete = s.str();
    std::set<std::string> attendus;
    // The expected names come from the header, so a new entry point has to be declared with
    // CCAM_K4_API and int32_t to be found.
    const std::regex declaration(R"(CCAM_K4_API\s+int32_t\s+(\w+)\s*\()");
    for (auto it = std::sregex_iterator(entete.begin(), entete.end(), declaration); it != std::sregex_iterator(); ++it)
        attendus.insert((*it)[1]);
    ASSERT_EQ(attendus.size(), 31u);

    std::set<std::string> exportes;
    // --defined-only keeps rows to address, type and name. An undefined symbol has no address and
    // would shift the reads by threes below.
    std::istringstream nm(executer("LC_ALL=C nm -D --defined-only '" + bibliotheque() + "'"));
    std::string adresse, type, nom;
    while (nm >> adresse >> type >> nom)
        if (type == "T" || type == "W" || type == "D" || type == "B" || type == "V" || type == "R" || type == "i")
            exportes.insert(nom);
    EXPECT_EQ(exportes, attendus);
}

TEST(Exports, DependancesSansQt)
{
    const std::string dynamique = executer("LC_ALL=C readelf -d '" + bibliotheque() + "'");
    ASSERT_NE(dynamique.find("NEEDED"), std::string::npos);
    std::set<std::string> besoins;
    const std::regex needed(R"(\(NEEDED\)\s+Shared library: \[([^\]]+)\])");
    for (auto it = std::sregex_iterator(dynamique.begin(), dynamique.end(), needed); it != std::sregex_iterator(); ++it)
        besoins.insert((*it)[1]);
    // regex_match tests the whole name: libsqlite3.so.0 passes, libsqlite3.so.0.bak does not. asan
    // and ubsan cover builds with sanitizers.
    const std::regex permis(R"(lib(sqlite3|stdc\+\+|m|gcc_s|c|asan|ubsan)\.so[.0-9]*)");
    for (const std::string &b : besoins)
        EXPECT_TRUE(std::regex_match(b, permis)) << b;
    EXPECT_TRUE(besoins.count("libsqlite3.so.0"));
}

} // namespace
