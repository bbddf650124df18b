// The typed searches on the whole real CCAM: one keystroke in "Pas à pas" and
// one "&Rechercher" click in "Lexico", each to the list filled, beside the
// engine call alone and a bare QTreeWidget given the same rows, in the same
// process.

#include "../commun/BancQt.h"
#include "EtatDeStart.h"
#include "AccesMoteurCCAM.h"
#include "ListeResultatsCCAM.h"
#include "ModuleCCAM.h"
#include "frmSelectCCAM.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

namespace {

using namespace BancQt;

const QString Phases = QStringLiteral("0|1|2|3");
const QString Activites = QStringLiteral("1|2|3|4|5");

// The dialog shown as Start shows it, inside an engine connection, in `mode`.
struct DialogueOuvert {
    ConnexionMoteurCCAM connexion{0, ini()};
    frmSelectCCAM &dialogue = frmSelectCCAM::instance();
    explicit DialogueOuvert(int mode)
    {
        BancSelection::etatDeStart(QStringLiteral("9"));
        dialogue.hide();
        dialogue.show();
        dialogue.findChild<QRadioButton *>(QStringLiteral("optSearch(%1)").arg(mode))->click();
    }
    ~DialogueOuvert() { dialogue.hide(); }
};

// The same rows in a bare list of the same size, added the plain way.
double listeNue(const std::vector<Enregistrement3> &actes, bool triee)
{
    QTreeWidget nue;
    nue.setColumnCount(2);
    nue.resize(715, 280);
    nue.show();
    if (triee) {
        nue.setSortingEnabled(true);
        nue.sortByColumn(0, Qt::AscendingOrder);
    }
    const auto debut = Horloge::now();
    for (const Enregistrement3 &a : actes)
        new QTreeWidgetItem(&nue, QStringList{a.Texte2, a.Texte1.trimmed()});
    return secondes(debut);
}

void BM_FrappePasAPas(benchmark::State &state)
{
    if (!donneesPresentes(state))
        return;
    DialogueOuvert ouvert(2);
    auto *deb = ouvert.dialogue.findChild<QLineEdit *>(QStringLiteral("Deb"));
    auto *liste = ouvert.dialogue.findChild<ListeResultatsCCAM *>(QStringLiteral("fpListeCCAMPasaPAS"));
    // Typing the last letter, then taking it back: one keystroke each.
    const QString textes[2] = {QStringLiteral("echographie"), QStringLiteral("echographi")};
    deb->setText(textes[1]);
    double total = 0, totalMoteur = 0, totalNue = 0;
    int64_t i = 0, lignes = 0;
    for (auto _ : state) {
        const QString texte = textes[i++ % 2];
        const auto debut = Horloge::now();
        deb->setText(texte);
        const double temps = secondes(debut);
        state.SetIterationTime(temps);
        total += temps;
        lignes = liste->ListCount();

        state.PauseTiming();
        std::vector<Enregistrement3> actes;
        QString cle = ModuleCCAM::MajusculeSansAccent(texte), phases = Phases, activites = Activites, position;
        const auto debutMoteur = Horloge::now();
        ccam_K4::RechercheCodeParPas_CCAM_K4(cle, actes, 0, phases, activites, position, 9);
        totalMoteur += secondes(debutMoteur);
        totalNue += listeNue(actes, false);
        state.ResumeTiming();
    }
    const double n = double(state.iterations());
    state.counters["moteur_ms"] = 1000 * totalMoteur / n;
    state.counters["liste_nue_ms"] = 1000 * totalNue / n;
    state.counters["ratio_moteur_plus_liste"] = total / (totalMoteur + totalNue);
    state.counters["lignes"] = double(lignes);
    state.counters["boites"] = boites->nombre;
}

void BM_ClicLexico(benchmark::State &state, const char *t1, const char *t2, bool triee)
{
    if (!donneesPresentes(state))
        return;
    DialogueOuvert ouvert(1);
    auto *liste = ouvert.dialogue.findChild<ListeResultatsCCAM *>(QStringLiteral("fpListeLexicoCCAM"));
    auto *bouton = ouvert.dialogue.findChild<QPushButton *>(QStringLiteral("BoutonRechercheLexico"));
    ouvert.dialogue.findChild<QComboBox *>(QStringLiteral("DebLexico1"))->setEditText(QString::fromUtf8(t1));
    ouvert.dialogue.findChild<QComboBox *>(QStringLiteral("DebLexico2"))->setEditText(QString::fromUtf8(t2));
    if (triee) {
        // Sorted by label, as after a click on its header.
        liste->setColSorted(ListeResultatsCCAM::ColonneLibelle, ListeResultatsCCAM::Croissant);
        liste->setSorted(ListeResultatsCCAM::Croissant);
    }
    double total = 0, totalMoteur = 0, totalNue = 0;
    int64_t lignes = 0;
    for (auto _ : state) {
        const auto debut = Horloge::now();
        bouton->click();
        const double temps = secondes(debut);
        state.SetIterationTime(temps);
        total += temps;
        lignes = liste->ListCount();

        state.PauseTiming();
        std::vector<Enregistrement3> actes;
        QString a = QString::fromUtf8(t1), b = QString::fromUtf8(t2), c, phases = Phases, activites = Activites;
        const auto debutMoteur = Horloge::now();
        ccam_K4::RechercheCodeLexico_CCAM_K4(a, b, c, actes, 0, phases, activites);
        totalMoteur += secondes(debutMoteur);
        totalNue += listeNue(actes, triee);
        liste->Vider(); // the next click starts from the same state
        state.ResumeTiming();
    }
    const double n = double(state.iterations());
    state.counters["moteur_ms"] = 1000 * totalMoteur / n;
    state.counters["liste_nue_ms"] = 1000 * totalNue / n;
    state.counters["ratio_liste_nue"] = total / totalNue;
    // What the click adds to the engine's own time, against the bare list.
    state.counters["ratio_hors_moteur_liste_nue"] = (total - totalMoteur) / totalNue;
    state.counters["ratio_moteur_plus_liste"] = total / (totalMoteur + totalNue);
    state.counters["lignes"] = double(lignes);
    state.counters["boites"] = boites->nombre;
}

} // namespace

BENCHMARK(BM_FrappePasAPas)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK_CAPTURE(BM_ClicLexico, scanographie_thorax, "scanographie", "thorax", false)
    ->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK_CAPTURE(BM_ClicLexico, echographie, "echographie", "", false)
    ->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK_CAPTURE(BM_ClicLexico, d, "d", "", false)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK_CAPTURE(BM_ClicLexico, d_trie, "d", "", true)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);

int main(int argc, char **argv) { return BancQt::executer(argc, argv); }
