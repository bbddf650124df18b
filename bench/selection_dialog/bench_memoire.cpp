// The heap the selection dialog holds once every node of the whole real CCAM
// tree is loaded (mallinfo2().uordblks, from before the dialog is built, and
// from the dialog shown with its first two levels), against a bare QTreeWidget
// holding the same texts, built in the same run. Also each ratio without the
// engine's SQLite heap (sqlite3_memory_used), which the bare tree does not have,
// and each against a bare tree whose texts are its own (the first one shares
// them with the copy it is built from, so their bytes count for neither).

#include "../commun/BancQt.h"
#include "ChargementArbre.h"
#include "EtatDeStart.h"
#include "AccesMoteurCCAM.h"
#include "ModuleCCAM.h"
#include "frmSelectCCAM.h"

#include <malloc.h>
#include <sqlite3.h>

#include <QTreeWidget>

#include <vector>

namespace {

using namespace BancQt;

size_t tas()
{
    malloc_trim(0);
    return mallinfo2().uordblks;
}

struct Noeud {
    QString texte;
    std::vector<Noeud> enfants;
};

Noeud copie(const QTreeWidgetItem *item)
{
    // A deep copy, so that the bare tree holds texts of its own.
    Noeud n{QString(item->text(0).constData(), item->text(0).size()), {}};
    for (int i = 0; i < item->childCount(); ++i)
        n.enfants.push_back(copie(item->child(i)));
    return n;
}

QString texteDe(const Noeud &n, bool textesPropres)
{
    return textesPropres ? QString(n.texte.constData(), n.texte.size()) : n.texte;
}

void ajouter(QTreeWidgetItem *parent, const Noeud &n, bool textesPropres)
{
    auto *item = new QTreeWidgetItem(parent, {texteDe(n, textesPropres)});
    for (const Noeud &e : n.enfants)
        ajouter(item, e, textesPropres);
}

// The heap a bare tree of those nodes holds, shown at `taille`.
double arbreNu(const std::vector<Noeud> &contenu, const QSize &taille, bool textesPropres)
{
    const size_t avant = tas();
    QTreeWidget nue;
    nue.resize(taille);
    for (const Noeud &n : contenu) {
        auto *item = new QTreeWidgetItem(&nue, {texteDe(n, textesPropres)});
        for (const Noeud &e : n.enfants)
            ajouter(item, e, textesPropres);
    }
    nue.show();
    QApplication::processEvents();
    return double(tas() - avant);
}

int64_t compter(const Noeud &n)
{
    int64_t c = 1;
    for (const Noeud &e : n.enfants)
        c += compter(e);
    return c;
}

void BM_MemoireArbreComplet(benchmark::State &state)
{
    if (!donneesPresentes(state))
        return;
    ConnexionMoteurCCAM connexion(0, ini());
    BancSelection::etatDeStart(QStringLiteral("1"));
    for (auto _ : state) {
        const size_t avant = tas();
        const sqlite3_int64 sqliteAvant = sqlite3_memory_used();
        frmSelectCCAM &dialogue = frmSelectCCAM::instance();
        dialogue.show();
        auto *arbre = dialogue.findChild<QTreeWidget *>(QStringLiteral("treCCAM"));
        QApplication::processEvents();
        const size_t dialogueOuvert = tas();
        const sqlite3_int64 sqliteOuvert = sqlite3_memory_used();
        for (int i = 0; i < arbre->topLevelItemCount(); ++i)
            chargerSousArbre(arbre->topLevelItem(i));
        QApplication::processEvents();
        const size_t dialogueCharge = tas();
        // The engine's SQLite share (page cache, statements) of that growth,
        // which the bare tree has no counterpart for.
        const double sqlite = double(sqlite3_memory_used() - sqliteAvant);
        const double sqliteChargement = double(sqlite3_memory_used() - sqliteOuvert);
        state.counters["sqlite_Mo"] = sqlite / 1e6;

        std::vector<Noeud> contenu;
        for (int i = 0; i < arbre->topLevelItemCount(); ++i)
            contenu.push_back(copie(arbre->topLevelItem(i)));
        int64_t noeuds = 0;
        for (const Noeud &n : contenu)
            noeuds += compter(n);
        // As first written, the bare tree shares the copy's texts, so their
        // bytes count in neither figure of the bare tree's; the second bare
        // tree holds texts of its own, as the dialog's tree does.
        const double reference = arbreNu(contenu, arbre->size(), false);
        const double referenceTextes = arbreNu(contenu, arbre->size(), true);
        const double nous = double(dialogueCharge - avant);
        const double chargement = double(dialogueCharge - dialogueOuvert);
        state.counters["dialogue_Mo"] = nous / 1e6;
        state.counters["arbre_nu_Mo"] = reference / 1e6;
        state.counters["ratio"] = nous / reference;
        // The loading alone, the dialog's own widgets left out.
        state.counters["chargement_Mo"] = chargement / 1e6;
        state.counters["ratio_chargement"] = chargement / reference;
        // The same two without the engine's SQLite heap: the tree's own memory against the bare tree.
        state.counters["ratio_hors_sqlite"] = (nous - sqlite) / reference;
        state.counters["ratio_chargement_hors_sqlite"] = (chargement - sqliteChargement) / reference;
        // Against the bare tree holding texts of its own.
        state.counters["arbre_nu_textes_Mo"] = referenceTextes / 1e6;
        state.counters["ratio_textes"] = nous / referenceTextes;
        state.counters["ratio_chargement_textes"] = chargement / referenceTextes;
        state.counters["ratio_chargement_hors_sqlite_textes"] = (chargement - sqliteChargement) / referenceTextes;
        state.counters["noeuds"] = double(noeuds);
        dialogue.hide();
    }
    state.counters["boites"] = boites->nombre;
}

} // namespace

// One iteration: the dialog is built once per process.
BENCHMARK(BM_MemoireArbreComplet)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv) { return BancQt::executer(argc, argv); }
