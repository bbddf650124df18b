// Plain replay of a fuzz target: runs every file of the folders (or the files)
// given, in name order, through the same entry point libFuzzer calls. A
// finding aborts, as under libFuzzer; an empty corpus is a failure.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size);
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int *argc, char ***argv);

int main(int argc, char **argv)
{
    if (LLVMFuzzerInitialize)
        LLVMFuzzerInitialize(&argc, &argv);
    namespace fs = std::filesystem;
    std::vector<fs::path> fichiers;
    for (int i = 1; i < argc; ++i) {
        if (fs::is_directory(argv[i])) {
            for (const auto &e : fs::directory_iterator(argv[i]))
                if (e.is_regular_file())
                    fichiers.push_back(e.path());
        } else {
            fichiers.emplace_back(argv[i]);
        }
    }
    std::sort(fichiers.begin(), fichiers.end());
    if (fichiers.empty()) {
        std::fprintf(stderr, "aucune entrée à rejouer\n");
        return 1;
    }
    for (const fs::path &f : fichiers) {
        std::ifstream flux(f, std::ios::binary);
        const std::vector<char> octets((std::istreambuf_iterator<char>(flux)), std::istreambuf_iterator<char>());
        if (!flux.good() && !flux.eof()) {
            std::fprintf(stderr, "%s illisible\n", f.c_str());
            return 1;
        }
        LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t *>(octets.data()), octets.size());
    }
    std::printf("%zu entrées rejouées\n", fichiers.size());
    return 0;
}
