// ccam-import [--tables DIR] [--nx FILE...] [--partial] --output FILE [--version TEXT] [--date YYYYMMDD]
//             [--vocabulaire FILE] [--skip-bad-rows]
#include "Import.h"

#include <iostream>
#include <string>

// Reads the options from left to right into o, then lets importer do the work and give the exit
// status. A bad command line returns 2 before any import starts. When an option is repeated its
// last value wins, except --nx, which adds a file each time.
int main(int argc, char **argv)
{
    ccam::import::Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Captures i by reference: taking the value moves the loop past it, so it is not read
        // again as an option.
        const auto valeur = [&](std::string &cible) {
            if (i + 1 >= argc) {
                std::cerr << "ccam-import : valeur manquante après " << a << "\n";
                return false;
            }
            cible = argv[++i];
            return true;
        };
        bool ok = true;
        if (a == "--tables")
            ok = valeur(o.tables);
        else if (a == "--output")
            ok = valeur(o.sortie);
        else if (a == "--version")
            ok = valeur(o.version);
        else if (a == "--date")
            ok = valeur(o.date);
        else if (a == "--nx") {
            // On a missing value the empty entry stays in o.nx, but main returns 2 before using
            // it.
            o.nx.emplace_back();
            ok = valeur(o.nx.back());
        } else if (a == "--partial")
            o.partiel = true;
        else if (a == "--vocabulaire")
            ok = valeur(o.vocabulaire);
        else if (a == "--skip-bad-rows")
            o.ignorerLignesInvalides = true;
        else if (a == "--help" || a == "-h") {
            std::cout << "Usage : ccam-import [--tables DOSSIER] [--nx FICHIER]... [--partial] --output FICHIER"
                         " [--version TEXTE] [--date AAAAMMJJ] [--vocabulaire FICHIER] [--skip-bad-rows]\n";
            return 0;
        } else {
            std::cerr << "ccam-import : option inconnue " << a << "\n";
            ok = false;
        }
        if (!ok)
            return 2;
    }
    return ccam::import::importer(o, std::cout, std::cerr);
}
