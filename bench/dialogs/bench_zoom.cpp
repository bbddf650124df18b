// Time for the zoom to take a text and lay it out on screen: a megabyte on
// one line, as a hostile engine may hand over, against a note of 3,200
// characters (the longest real one has some 3,100), both through the same
// box. The ratio says whether the megabyte still freezes the window.

#include "frmZoom.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPlainTextEdit>

#include <chrono>

namespace {

double afficher(const QString &texte)
{
    frmZoom &zoom = frmZoom::instance();
    const auto debut = std::chrono::steady_clock::now();
    zoom.InitTexte(texte);
    zoom.show();
    // Layout happens on the way to the screen.
    zoom.findChild<QPlainTextEdit *>(QStringLiteral("txtZoom"))->viewport()->repaint();
    QApplication::processEvents();
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - debut).count();
    zoom.hide();
    return s;
}

void BM_ZoomTexteEnorme(benchmark::State &state)
{
    const QString enorme(1 << 20, QLatin1Char('x'));
    const QString reel = QString(3200 / 8, QLatin1Char(' ')).replace(QLatin1Char(' '), QStringLiteral("Acte de "));
    double total = 0, reference = 0;
    for (auto _ : state) {
        const double t = afficher(enorme);
        reference += afficher(reel);
        total += t;
        state.SetIterationTime(t);
    }
    state.counters["reference_ms"] = 1000 * reference / double(state.iterations());
    state.counters["ratio"] = total / reference;
}

} // namespace

BENCHMARK(BM_ZoomTexteEnorme)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
