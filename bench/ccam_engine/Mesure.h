// Each benchmark times our engine and its baseline in the same loop and
// reports both, and their ratio, as counters.
#pragma once
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>

namespace mesure {

struct Chrono {
    template <class F>
    void mesurer(F &&f)
    {
        const auto debut = std::chrono::steady_clock::now();
        f();
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - debut).count();
        ++fois;
    }
    double moyenne() const { return fois ? total / static_cast<double>(fois) : 0.0; }
    double total = 0.0;
    long fois = 0;
};

// Counters in microseconds, and the ratio ours / baseline.
inline void rapporter(benchmark::State &state, const Chrono &nous, const Chrono &base)
{
    state.counters["moteur_us"] = nous.moyenne() * 1e6;
    state.counters["reference_us"] = base.moyenne() * 1e6;
    state.counters["rapport"] = base.moyenne() > 0 ? nous.moyenne() / base.moyenne() : 0.0;
}

inline std::filesystem::path dossierBuild() { return CCAM_BENCH_BUILD_DIR; }
inline std::filesystem::path dossierDonnees() { return CCAM_BENCH_DATA_DIR; }
inline std::filesystem::path baseReelle() { return dossierBuild() / "real" / "ccam.db"; }

// False, with a clear message in the report, where the real data is absent.
inline bool donneesPresentes(benchmark::State &state)
{
    if (std::filesystem::exists(baseReelle()) && std::filesystem::exists(dossierDonnees() / "ccam" / "actes.tsv"))
        return true;
    state.SkipWithError(("données CCAM réelles absentes (" + (dossierDonnees() / "ccam").string() + " ou " +
                         baseReelle().string() + ")")
                            .c_str());
    return false;
}

} // namespace mesure
