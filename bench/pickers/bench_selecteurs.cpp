// Opening each dictionary picker on the whole real CCAM: the engine's queries
// and the tree built, to the window shown. Each iteration also builds a bare
// QDialog + QTreeWidget from the same records, already fetched, and reports
// the ratio.

#include "AccesMoteurCCAM.h"
#include "Services.h"
#include "frmSelectAction.h"
#include "frmSelectModeAcces.h"
#include "frmSelectTopographie.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFileInfo>
#include <QTreeWidget>

#include <chrono>
#include <memory>

namespace {

using Horloge = std::chrono::steady_clock;

double secondes(Horloge::time_point debut) { return std::chrono::duration<double>(Horloge::now() - debut).count(); }

struct BoitesComptees : ServiceMessages {
    int nombre = 0;
    void afficher(Icone, const QString &, const QString &) override { ++nombre; }
};
BoitesComptees *boites = nullptr;

const QString Ini = qEnvironmentVariableIsEmpty("CCAM_BENCH_INI") ? QStringLiteral(CCAM_BENCH_INI)
                                                                   : qEnvironmentVariable("CCAM_BENCH_INI");

struct Noeud {
    QString texte;
    std::vector<Noeud> enfants;
};

Noeud copie(const QTreeWidgetItem *item)
{
    Noeud n{item->text(0), {}};
    for (int i = 0; i < item->childCount(); ++i)
        n.enfants.push_back(copie(item->child(i)));
    return n;
}

int ajouter(QTreeWidgetItem *parent, QTreeWidget *arbre, const Noeud &n)
{
    auto *item = parent ? new QTreeWidgetItem(parent, {n.texte}) : new QTreeWidgetItem(arbre, {n.texte});
    int total = 1;
    for (const Noeud &e : n.enfants)
        total += ajouter(item, arbre, e);
    return total;
}

frmSelectDictionnaire &selecteur(int64_t k)
{
    if (k == 0)
        return frmSelectAction::instance();
    if (k == 1)
        return frmSelectModeAcces::instance();
    return frmSelectTopographie::instance();
}

void BM_OuvertureSelecteur(benchmark::State &state)
{
    if (!QFileInfo::exists(Ini)) {
        state.SkipWithError(qPrintable("CCAM complète absente (" + Ini + ") : ../shared/data n'a pas été importé"));
        return;
    }
    ConnexionMoteurCCAM connexion(0, Ini);
    frmSelectDictionnaire &dialogue = selecteur(state.range(0));
    double total = 0, totalReference = 0;
    int noeuds = 0;
    for (auto _ : state) {
        const auto debut = Horloge::now();
        dialogue.show();
        const double temps = secondes(debut);
        state.SetIterationTime(temps);
        total += temps;

        state.PauseTiming();
        auto *arbre = dialogue.findChild<QTreeWidget *>();
        std::vector<Noeud> contenu;
        for (int i = 0; i < arbre->topLevelItemCount(); ++i)
            contenu.push_back(copie(arbre->topLevelItem(i)));
        dialogue.hide();
        state.ResumeTiming();

        const auto debutReference = Horloge::now();
        {
            QDialog reference;
            reference.resize(dialogue.size());
            auto *nu = new QTreeWidget(&reference);
            nu->setGeometry(arbre->geometry());
            nu->setHeaderHidden(true);
            noeuds = 0;
            for (const Noeud &n : contenu)
                noeuds += ajouter(nullptr, nu, n);
            reference.show();
            totalReference += secondes(debutReference);
        }
    }
    state.counters["reference_ms"] = 1000 * totalReference / double(state.iterations());
    state.counters["ratio"] = total / totalReference;
    state.counters["noeuds"] = noeuds;
    state.counters["boites"] = boites->nombre;
}

} // namespace

BENCHMARK(BM_OuvertureSelecteur)
    ->ArgName("action_mode_topographie")
    ->DenseRange(0, 2)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0);

int main(int argc, char **argv)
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
    return 0;
}
