// One filter click with the whole real CCAM tree loaded: the dialog recolours
// every act leaf. Each iteration also times the bare loop that sets the same
// colour changes on the same leaves of the same view, and reports the ratio.

#include "../commun/BancQt.h"
#include "ChargementArbre.h"
#include "EtatDeStart.h"
#include "AccesMoteurCCAM.h"
#include "ModuleCCAM.h"
#include "frmSelectCCAM.h"

#include <QBrush>
#include <QCheckBox>
#include <QTreeWidget>

#include <vector>

namespace {

using namespace BancQt;

constexpr int Specialite = 10;

std::vector<QTreeWidgetItem *> feuilles(QTreeWidget *arbre)
{
    std::vector<QTreeWidgetItem *> f;
    std::vector<QTreeWidgetItem *> pile;
    for (int i = arbre->topLevelItemCount() - 1; i >= 0; --i)
        pile.push_back(arbre->topLevelItem(i));
    while (!pile.empty()) {
        QTreeWidgetItem *n = pile.back();
        pile.pop_back();
        if (n->data(0, Qt::UserRole).toString().startsWith(QLatin1Char('B')))
            f.push_back(n);
        for (int i = n->childCount() - 1; i >= 0; --i)
            pile.push_back(n->child(i));
    }
    return f;
}

// The whole classification in the tree, then every chapter opened at once,
// without the expand handling, when `ouvert`.
void chargerTout(QTreeWidget *arbre, bool ouvert)
{
    for (int i = 0; i < arbre->topLevelItemCount(); ++i)
        chargerSousArbre(arbre->topLevelItem(i));
    if (ouvert)
        arbre->expandAll();
}

void BM_ClicDeFiltre(benchmark::State &state)
{
    if (!donneesPresentes(state))
        return;
    ConnexionMoteurCCAM connexion(0, ini());
    QString libelle;
    int32_t type = 0;
    ccam_K4::LibelleSpecialite_CCAM_K4(Specialite, libelle, type);
    BancSelection::etatDeStart(QStringLiteral("1"), Specialite, libelle, type);
    frmSelectCCAM &dialogue = frmSelectCCAM::instance();
    dialogue.hide();
    dialogue.show();
    auto *arbre = dialogue.findChild<QTreeWidget *>(QStringLiteral("treCCAM"));
    chargerTout(arbre, state.range(0) != 0);
    QApplication::processEvents();
    const std::vector<QTreeWidgetItem *> actes = feuilles(arbre);
    // The first activity box: most acts change colour at each click.
    auto *filtre = dialogue.findChild<QCheckBox *>(QStringLiteral("chkActivite(0)"));

    auto couleurs = [&] {
        std::vector<QBrush> c;
        c.reserve(actes.size());
        for (QTreeWidgetItem *n : actes)
            c.push_back(n->foreground(0));
        return c;
    };
    double total = 0, totalReference = 0;
    int64_t changees = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const bool coche = filtre->isChecked();
        const std::vector<QBrush> avant = couleurs();
        state.ResumeTiming();

        const auto debut = Horloge::now();
        filtre->setChecked(!coche);
        const double temps = secondes(debut);
        state.SetIterationTime(temps);
        total += temps;

        // Back through the dialog, then the bare loop on the same leaves
        // makes the same changes; the leaves end as the dialog left them.
        state.PauseTiming();
        const std::vector<QBrush> apres = couleurs();
        changees = 0;
        for (size_t i = 0; i < actes.size(); ++i)
            changees += avant[i] == apres[i] ? 0 : 1;
        filtre->setChecked(coche);
        state.ResumeTiming();

        const auto debutReference = Horloge::now();
        for (size_t i = 0; i < actes.size(); ++i)
            actes[i]->setForeground(0, apres[i]);
        totalReference += secondes(debutReference);

        state.PauseTiming();
        for (size_t i = 0; i < actes.size(); ++i)
            actes[i]->setForeground(0, avant[i]);
        state.ResumeTiming();
    }
    dialogue.hide();
    state.counters["reference_ms"] = 1000 * totalReference / double(state.iterations());
    state.counters["ratio"] = total / totalReference;
    state.counters["feuilles"] = double(actes.size());
    state.counters["changees"] = double(changees);
    state.counters["boites"] = boites->nombre;
}

} // namespace

// Argument: 0 the tree closed again after loading, 1 every chapter open.
BENCHMARK(BM_ClicDeFiltre)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

int main(int argc, char **argv) { return BancQt::executer(argc, argv); }
