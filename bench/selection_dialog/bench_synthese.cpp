// The synthesis search on the whole real CCAM, from "&Rechercher" to the list
// filled: the widest one-letter search (access mode A) and the widest
// two-letter topography (HB). Each iteration also fills a bare two-column
// QTreeWidget with the same rows, already fetched, and reports the ratio, and
// times the engine's call alone.

#include "../commun/BancQt.h"
#include "EtatDeStart.h"
#include "AccesMoteurCCAM.h"
#include "ListeResultatsCCAM.h"
#include "ModuleCCAM.h"
#include "Services.h"
#include "frmSelectCCAM.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

#include <chrono>
#include <memory>

namespace {

using namespace BancQt;

// code is typed into the dialog, while topographie and modeAcces carry the same search to the
// engine directly. The two forms must agree, or moteur_ms would measure another search than the
// one clicked.
void BM_RechercheSynthese(benchmark::State &state, const char *code, const char *topographie, const char *modeAcces)
{
    if (!donneesPresentes(state))
        return;
    using namespace ModuleCCAM;
    // Built once before the loop and kept until the function returns, so its cost stays outside
    // the timed parts.
    ConnexionMoteurCCAM connexion(0, ini());
    BancSelection::etatDeStart(QStringLiteral("1"));
    frmSelectCCAM &dialogue = frmSelectCCAM::instance();
    // show() sends no event to a window already visible; hiding first makes the dialog go through
    // a real show with the state just set.
    dialogue.hide();
    dialogue.show();
    dialogue.findChild<QRadioButton *>(QStringLiteral("optSearch(3)"))->click();
    // findChild matches type and object name and gives null otherwise, so these strings must
    // follow the names used in the dialog.
    auto *affichage = dialogue.findChild<QLineEdit *>(QStringLiteral("txtCodeRecherche"));
    auto *rechercher = dialogue.findChild<QPushButton *>(QStringLiteral("BoutonRechercheSynthese"));
    auto *liste = dialogue.findChild<ListeResultatsCCAM *>(QStringLiteral("fpListeSyntheseCCAM"));

    double total = 0, totalReference = 0, totalMoteur = 0;
    int lignes = 0;
    for (auto _ : state) {
        affichage->setText(QString::fromLatin1(code));
        // The clock starts after setText, so whatever the field does on a text change is left out;
        // click() emits its signal before it returns.
        const auto debut = Horloge::now();
        rechercher->click();
        const double temps = secondes(debut);
        state.SetIterationTime(temps);
        total += temps;

        state.PauseTiming();
        lignes = liste->ListCount();
        // Rows are read before the reference clock starts, so the bare tree is not charged for
        // fetching them.
        QStringList textes;
        for (int i = 0; i < lignes; ++i)
            textes << liste->TexteCellule(i, 0) + QLatin1Char('\t') + liste->TexteCellule(i, 1);
        QTreeWidget nue;
        nue.setColumnCount(2);
        nue.resize(liste->size());
        nue.show();
        state.ResumeTiming();

        const auto debutReference = Horloge::now();
        // Items are created without a parent and inserted in one call; from then on nue owns them
        // and deletes them at the end of the iteration.
        QList<QTreeWidgetItem *> items;
        items.reserve(textes.size());
        for (const QString &t : textes) {
            auto *item = new QTreeWidgetItem(QStringList{t.section('\t', 0, 0), t.section('\t', 1)});
            item->setTextAlignment(1, Qt::AlignCenter);
            items << item;
        }
        nue.addTopLevelItems(items);
        totalReference += secondes(debutReference);

        // The engine's share: the same call alone.
        QString t = QString::fromLatin1(topographie), a, m = QString::fromLatin1(modeAcces);
        QString phases = gStrPhase, activites = gStrActivite;
        std::vector<Enregistrement3> actes;
        // Started once the argument strings exist, so only the call is measured.
        const auto debutMoteur = Horloge::now();
        ccam_K4::RechercheParCode_CCAM_K4(t, a, m, actes, 0, phases, activites);
        totalMoteur += secondes(debutMoteur);
    }
    dialogue.hide();
    state.counters["lignes"] = lignes;
    state.counters["reference_ms"] = 1000 * totalReference / double(state.iterations());
    // Both sums cover the same iterations, so 0.6 s against 0.2 s gives a ratio of 3 whatever
    // their number.
    state.counters["ratio"] = total / totalReference;
    state.counters["moteur_ms"] = 1000 * totalMoteur / double(state.iterations());
    state.counters["boites"] = boites->nombre;
}

} // namespace

BENCHMARK_CAPTURE(BM_RechercheSynthese, mode_acces_A, "- - - A", "", "A")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0);
BENCHMARK_CAPTURE(BM_RechercheSynthese, topographie_HB, "H B - -", "HB", "")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0);

int main(int argc, char **argv) { return BancQt::executer(argc, argv); }
