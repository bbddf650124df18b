#pragma once

// What the dialogs' benchmarks share: a QApplication on the offscreen
// platform, message boxes counted instead of shown, the real CCAM's
// configuration, and a clock.

#include "Services.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFileInfo>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace BancQt {

using Horloge = std::chrono::steady_clock;

inline double secondes(Horloge::time_point debut)
{
    return std::chrono::duration<double>(Horloge::now() - debut).count();
}

// Nothing may wait for a user.
struct BoitesComptees : ServiceMessages {
    int nombre = 0;
    void afficher(Icone, const QString &, const QString &) override { ++nombre; }
};
inline BoitesComptees *boites = nullptr;

// The real CCAM as the build imported it; CCAM_BENCH_INI names another one.
inline QString ini()
{
    return qEnvironmentVariableIsEmpty("CCAM_BENCH_INI") ? QStringLiteral(CCAM_BENCH_INI)
                                                         : qEnvironmentVariable("CCAM_BENCH_INI");
}

// False, with the reason given to the benchmark, where that CCAM is absent.
inline bool donneesPresentes(benchmark::State &state)
{
    if (QFileInfo::exists(ini()))
        return true;
    state.SkipWithError(qPrintable("CCAM complète absente (" + ini() + ") : ../shared/data n'a pas été importé"));
    return false;
}

inline int &horsEcran(int &argc)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    return argc;
}

// The QApplication on the offscreen platform, its message boxes counted in
// `boites` while it lives.
struct Application {
    Application(int &argc, char **argv) : qt(horsEcran(argc), argv)
    {
        auto compteur = std::make_unique<BoitesComptees>();
        boites = compteur.get();
        Services::installer(std::move(compteur));
    }
    ~Application()
    {
        Services::installer(std::unique_ptr<ServiceMessages>());
        boites = nullptr;
    }
    QApplication qt;
};

inline int executer(int argc, char **argv)
{
    Application application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// Sample of rank q (0 the least, 1 the greatest) of per-iteration times; 0 for none.
inline double rang(std::vector<double> v, double q)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[size_t(q * double(v.size() - 1) + 0.5)];
}

// The least, median and greatest of `temps` in ms, under `prefixe`.
inline void publierTemps(benchmark::State &state, const std::string &prefixe, const std::vector<double> &temps)
{
    state.counters[prefixe + "ms_min"] = 1000 * rang(temps, 0);
    state.counters[prefixe + "ms_mediane"] = 1000 * rang(temps, 0.5);
    state.counters[prefixe + "ms_max"] = 1000 * rang(temps, 1);
}

// Ours against the baseline: both times, the ratio of their medians, the
// machine's load and the message boxes counted.
inline void publierComparaison(benchmark::State &state, const std::vector<double> &nous, const std::string &prefixeBase,
                               const std::vector<double> &base, int boitesComptees)
{
    publierTemps(state, "", nous);
    publierTemps(state, prefixeBase, base);
    state.counters["ratio_medianes"] = rang(nous, 0.5) / rang(base, 0.5);
    double charge[1] = {0};
    if (getloadavg(charge, 1) == 1)
        state.counters["charge"] = charge[0];
    state.counters["boites"] = boitesComptees;
}

} // namespace BancQt
