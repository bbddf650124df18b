// Start to the selection dialog shown (first two tree levels), and one chapter
// expansion with its act leaves coloured, on the whole real CCAM. Each
// iteration also times a bare QDialog + QTreeWidget given the same nodes, and
// reports the ratio.

#include "../commun/BancQt.h"
#include "EtatDeStart.h"
#include "AccesMoteurCCAM.h"
#include "ModuleCCAM.h"
#include "Services.h"
#include "ctlCCAM_K4.h"
#include "frmSelectCCAM.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QBrush>
#include <QDialog>
#include <QEvent>
#include <QFileInfo>
#include <QTreeWidget>

#include <chrono>
#include <memory>

namespace {

using namespace BancQt;

double secondes(Horloge::time_point debut, Horloge::time_point fin)
{
    return std::chrono::duration<double>(fin - debut).count();
}

constexpr int Specialite = 10;

// The nodes a tree shows, as texts, colours and children.
struct Noeud {
    QString texte;
    QColor couleur;
    std::vector<Noeud> enfants;
};

Noeud copie(const QTreeWidgetItem *item)
{
    Noeud n{item->text(0), item->foreground(0).color(), {}};
    for (int i = 0; i < item->childCount(); ++i)
        n.enfants.push_back(copie(item->child(i)));
    return n;
}

void ajouter(QTreeWidgetItem *parent, const Noeud &n)
{
    auto *item = new QTreeWidgetItem(parent, {n.texte});
    item->setForeground(0, QBrush(n.couleur));
    for (const Noeud &e : n.enfants)
        ajouter(item, e);
}

// The reference window: the dialog's size, one tree, the same nodes.
struct Reference {
    QDialog dialogue;
    QTreeWidget *arbre;
    Reference() : arbre(new QTreeWidget(&dialogue))
    {
        dialogue.resize(733, 565);
        arbre->setGeometry(6, 55, 715, 312);
        arbre->setHeaderHidden(true);
    }
};

// Notes when the selection dialog is shown and cancels it at once.
struct Chronometre : QObject {
    Horloge::time_point montre;
    bool eventFilter(QObject *objet, QEvent *event) override
    {
        if (event->type() == QEvent::Show) {
            montre = Horloge::now();
            auto *dialogue = static_cast<QDialog *>(objet);
            QMetaObject::invokeMethod(dialogue, [dialogue] { dialogue->reject(); }, Qt::QueuedConnection);
        }
        return false;
    }
};

// The bare window again, its two levels asked of the engine as the dialog
// asks them, inside a connection of its own.
double ouvrirReferenceDepuisLeMoteur()
{
    const auto debut = Horloge::now();
    ConnexionMoteurCCAM connexion(0, ini());
    Reference reference;
    std::vector<Enregistrement3> chapitres, sousChapitres;
    QString racine = QStringLiteral("1");
    const int32_t n = ccam_K4::ArbreNoeudCode_CCAM_K4(racine, chapitres);
    for (int32_t i = 0; i < n; ++i) {
        auto *item = new QTreeWidgetItem(reference.arbre, {QStringLiteral("%1 - %2").arg(i + 1).arg(chapitres[size_t(i)].Texte2)});
        QString numero = chapitres[size_t(i)].Texte1;
        const int32_t m = ccam_K4::ArbreNoeudCode_CCAM_K4(numero, sousChapitres);
        for (int32_t j = 0; j < m; ++j)
            new QTreeWidgetItem(item, {QStringLiteral("%1 - %2").arg(j + 1).arg(sousChapitres[size_t(j)].Texte2)});
    }
    reference.dialogue.show();
    return secondes(debut, Horloge::now());
}

void BM_OuvertureParStart(benchmark::State &state)
{
    if (!donneesPresentes(state))
        return;
    frmSelectCCAM &dialogue = frmSelectCCAM::instance();
    Chronometre chrono;
    dialogue.installEventFilter(&chrono);
    ctlCCAM_K4 controle;
    controle.setCheminSESAMIni(ini());
    controle.setSpecialitePraticien(Specialite);
    controle.setGrilleTarifaire(QStringLiteral("1"));

    double total = 0, totalReference = 0, totalMoteur = 0;
    int64_t noeuds = 0;
    for (auto _ : state) {
        controle.setCodeCCAMSelected(QString());
        const auto debut = Horloge::now();
        controle.Start();
        const double temps = secondes(debut, chrono.montre);
        state.SetIterationTime(temps);
        total += temps;

        // The same nodes, already fetched, in a bare window.
        state.PauseTiming();
        QTreeWidget *arbre = dialogue.findChild<QTreeWidget *>(QStringLiteral("treCCAM"));
        std::vector<Noeud> contenu;
        for (int i = 0; i < arbre->topLevelItemCount(); ++i)
            contenu.push_back(copie(arbre->topLevelItem(i)));
        noeuds = arbre->topLevelItemCount();
        for (const Noeud &n : contenu)
            noeuds += int64_t(n.enfants.size());
        state.ResumeTiming();
        const auto debutReference = Horloge::now();
        {
            Reference reference;
            for (const Noeud &n : contenu) {
                auto *item = new QTreeWidgetItem(reference.arbre, {n.texte});
                for (const Noeud &e : n.enfants)
                    ajouter(item, e);
            }
            reference.dialogue.show();
            totalReference += secondes(debutReference, Horloge::now());
        }
        totalMoteur += ouvrirReferenceDepuisLeMoteur();
    }
    dialogue.removeEventFilter(&chrono);
    state.counters["reference_moteur_ms"] = 1000 * totalMoteur / double(state.iterations());
    state.counters["ratio_moteur"] = total / totalMoteur;
    state.counters["reference_ms"] = 1000 * totalReference / double(state.iterations());
    state.counters["ratio"] = total / totalReference;
    state.counters["noeuds"] = double(noeuds);
    state.counters["boites"] = boites->nombre;
}

void BM_ExpansionChapitre(benchmark::State &state)
{
    if (!donneesPresentes(state))
        return;
    // The connection Start would hold while the dialog is shown.
    ConnexionMoteurCCAM connexion(0, ini());
    QString libelle;
    int32_t type = 0;
    ccam_K4::LibelleSpecialite_CCAM_K4(Specialite, libelle, type);
    frmSelectCCAM &dialogue = frmSelectCCAM::instance();

    double total = 0, totalReference = 0;
    int64_t feuilles = 0, appels = 0;
    for (auto _ : state) {
        state.PauseTiming();
        BancSelection::etatDeStart(QStringLiteral("1"), Specialite, libelle, type);
        dialogue.hide();
        dialogue.show(); // a fresh tree: the chapter was never opened
        QTreeWidget *arbre = dialogue.findChild<QTreeWidget *>(QStringLiteral("treCCAM"));
        // The first sub-chapter of the first chapter: its children hold acts.
        QTreeWidgetItem *chapitre = arbre->topLevelItem(0)->child(0);
        state.ResumeTiming();

        const auto debut = Horloge::now();
        chapitre->setExpanded(true);
        const double temps = secondes(debut, Horloge::now());
        state.SetIterationTime(temps);
        total += temps;

        state.PauseTiming();
        const Noeud ouvert = copie(chapitre);
        feuilles = 0;
        for (const Noeud &enfant : ouvert.enfants)
            for (const Noeud &f : enfant.enfants)
                feuilles += f.enfants.empty() ? 1 : 0;
        appels = feuilles;
        chapitre->setExpanded(false);
        Reference reference;
        auto *racine = new QTreeWidgetItem(reference.arbre, {ouvert.texte});
        for (const Noeud &enfant : ouvert.enfants)
            new QTreeWidgetItem(racine, {enfant.texte});
        reference.dialogue.show();
        state.ResumeTiming();

        // The same level below the children, coloured, then the expansion.
        const auto debutReference = Horloge::now();
        for (int i = 0; i < racine->childCount(); ++i)
            for (const Noeud &f : ouvert.enfants[size_t(i)].enfants)
                ajouter(racine->child(i), Noeud{f.texte, f.couleur, {}});
        racine->setExpanded(true);
        totalReference += secondes(debutReference, Horloge::now());
    }
    dialogue.hide();
    state.counters["reference_ms"] = 1000 * totalReference / double(state.iterations());
    state.counters["ratio"] = total / totalReference;
    state.counters["feuilles"] = double(appels);
    state.counters["boites"] = boites->nombre;
}

} // namespace

BENCHMARK(BM_OuvertureParStart)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_ExpansionChapitre)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

int main(int argc, char **argv) { return BancQt::executer(argc, argv); }
