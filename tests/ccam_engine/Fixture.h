// Small table sets written by a test and imported with ccam-import.
#pragma once
#include "Moteur.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace fixture {

namespace fs = std::filesystem;

// A temporary folder removed at the end of the test.
struct Dossier {
    Dossier()
    {
        std::string modele = (fs::temp_directory_path() / "ccam-test-XXXXXX").string();
        chemin = ::mkdtemp(modele.data());
    }
    ~Dossier()
    {
        std::error_code ec;
        fs::remove_all(chemin, ec);
    }
    void ecrire(const std::string &nom, const std::string &contenu) const
    {
        fs::create_directories((chemin / nom).parent_path());
        std::ofstream(chemin / nom, std::ios::binary) << contenu;
    }
    std::string lire(const std::string &nom) const
    {
        std::ifstream f(chemin / nom, std::ios::binary);
        std::ostringstream s;
        s << f.rdbuf();
        return s.str();
    }
    fs::path chemin;
};

// The three tables every import needs: two chapters under the root, acts in the second.
inline std::map<std::string, std::string> tablesMinimales()
{
    return {
        {"actes.tsv", "code\tlibelle_court\tlibelle_long\ttype_acte\tcompatibilite_sexe\tdate_debut\tdate_fin\n"
                      "AAAA001\tcourt\tPremier acte\t0\t0\t2005-03-01\t\n"},
        {"arborescence.tsv", "noeud\tparent\tstrate\tniveau\tlibelle\n"
                             "000001\t000000\t00.00.00.00\t0\tARBORESCENCE CCAM\n"
                             "000002\t000001\t01.00.00.00\t1\tCHAPITRE\n"},
        {"actes_arborescence.tsv", "code\tnoeud\trang\nAAAA001\t000002\t0\n"},
    };
}

struct Resultat {
    int statut = -1;
    std::string sortie, erreurs;
};

// Runs ccam-import with the arguments (each one shell-quoted here).
inline Resultat importer(const Dossier &d, const std::vector<std::string> &arguments)
{
    // A hung import fails the test instead of stopping the whole suite.
    std::string commande = "timeout 60 '" + (moteur::dossierBuild() / "bin" / "ccam-import").string() + "'";
    for (const std::string &a : arguments) {
        std::string q;
        for (char c : a)
            q += c == '\'' ? std::string("'\\''") : std::string(1, c);
        commande += " '" + q + "'";
    }
    commande += " >'" + (d.chemin / "import.out").string() + "' 2>'" + (d.chemin / "import.err").string() + "'";
    const int brut = std::system(commande.c_str());
    Resultat r;
    r.statut = WIFEXITED(brut) ? WEXITSTATUS(brut) : -1;
    r.sortie = d.lire("import.out");
    r.erreurs = d.lire("import.err");
    return r;
}

// Writes the tables under d/tables, imports them into d/ccam.db and writes d/SESAM.ini.
inline Resultat construire(const Dossier &d, const std::map<std::string, std::string> &tables,
                           std::vector<std::string> options = {})
{
    for (const auto &[nom, contenu] : tables)
        d.ecrire("tables/" + nom, contenu);
    d.ecrire("SESAM.ini", "[CCAM]\nBase=ccam.db\n");
    std::vector<std::string> arguments = {"--tables", (d.chemin / "tables").string(), "--output",
                                          (d.chemin / "ccam.db").string()};
    arguments.insert(arguments.end(), options.begin(), options.end());
    return importer(d, arguments);
}

} // namespace fixture
