// Opening each dictionary picker on the whole real CCAM: the engine's queries
// and the tree built, to the window shown. Each iteration also builds a bare
// QDialog + QTreeWidget from the same records, already fetched, and reports
// the ratio.

#include "../commun/BancQt.h"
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

using namespace BancQt;

// Times the showing of each of three dictionary dialogs and compares it with filling a bare tree
// with the same texts. After each timed show, the dialog's tree is copied into plain nested nodes,
// and the reference is built from that copy, so it pays for widgets but not for fetching. Only the
// dialog's time is given to the benchmark as iteration time; the reference appears in the
// counters.
struct Noeud {
    QString texte;
    std::vector<Noeud> enfants;
};

// Recursive, and keeps the text of column 0 only.
Noeud copie(const QTreeWidgetItem *item)
{
    Noeud n{item->text(0), {}};
    for (int i = 0; i < item->childCount(); ++i)
        n.enfants.push_back(copie(item->child(i)));
    return n;
}

// A null parent makes a top-level item. The tree or parent owns the new item. Returns the nodes
// added, itself included: a node with two leaves gives 3.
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
    if (!donneesPresentes(state))
        return;
    ConnexionMoteurCCAM connexion(0, ini());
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
        // Showing a visible window does nothing, so it must be hidden for the next iteration to
        // open it again.
        dialogue.hide();
        state.ResumeTiming();

        const auto debutReference = Horloge::now();
        {
            QDialog reference;
            reference.resize(dialogue.size());
            auto *nu = new QTreeWidget(&reference);
            nu->setGeometry(arbre->geometry());
            nu->setHeaderHidden(true);
            // Restarted each time, so the counter gives the size of one tree, not the sum over
            // iterations.
            noeuds = 0;
            for (const Noeud &n : contenu)
                noeuds += ajouter(nullptr, nu, n);
            reference.show();
            // Read inside the block, before the reference dialog and its tree are destroyed, so
            // their teardown is not counted.
            totalReference += secondes(debutReference);
        }
    }
    state.counters["reference_ms"] = 1000 * totalReference / double(state.iterations());
    // Both totals cover the same iterations, so this is also the ratio of the means.
    state.counters["ratio"] = total / totalReference;
    state.counters["noeuds"] = noeuds;
    state.counters["boites"] = boites->nombre;
}

} // namespace

// The argument runs over 0, 1 and 2, the cases selecteur tells apart.
BENCHMARK(BM_OuvertureSelecteur)
    ->ArgName("action_mode_topographie")
    ->DenseRange(0, 2)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0);

int main(int argc, char **argv) { return BancQt::executer(argc, argv); }
