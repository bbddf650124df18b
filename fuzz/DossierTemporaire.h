// A private temporary folder per fuzz process, removed at exit (libFuzzer
// leaves through exit(), the replay returns from main).
#pragma once
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

inline const std::filesystem::path &dossierTemporaire(const char *prefixe)
{
    namespace fs = std::filesystem;
    static const fs::path d = [prefixe] {
        std::string modele = (fs::temp_directory_path() / (std::string(prefixe) + "-XXXXXX")).string();
        if (::mkdtemp(modele.data()) == nullptr)
            std::abort();
        return fs::path(modele);
    }();
    // Registered once d is built, so that it runs before d is destroyed.
    static const bool nettoyage = std::atexit([] {
        std::error_code ec;
        fs::remove_all(d, ec);
    }) == 0;
    (void)nettoyage;
    return d;
}
