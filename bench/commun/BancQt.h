#pragma once

// What the dialogs' benchmarks share: a QApplication on the offscreen
// platform, message boxes counted instead of shown, the real CCAM's
// configuration, and a clock.

#include "Services.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFileInfo>

#include <chrono>
#include <memory>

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

inline int executer(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    auto compteur = std::make_unique<BoitesComptees>();
    boites = compteur.get();
    Services::installer(std::move(compteur));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Services::installer(std::unique_ptr<ServiceMessages>());
    boites = nullptr;
    return 0;
}

} // namespace BancQt
