/*
 * Runs an import from its options to a finished database: the tables, the vocabulary and the NX
 * files are gathered into one Modele, which is written to a temporary file beside the output and
 * renamed over it on success. FichierTemporaire owns that file and shares its path with a signal
 * handler through globals, so at most one may exist at a time. A failure travels as an exception
 * up to importer, which prints it and returns 1; by then the temporary file is already gone.
 */
#include "Import.h"

#include "../commun/Dates.h"

#include "Ecriture.h"
#include "Lecture.h"
#include "NxFusion.h"
#include "Temporaires.h"
#include "Tsv.h"
#include "Vocabulaire.h"

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace ccam::import {

namespace {

// Path of the temporary file, for the signal handler to remove it.
char gTemporaire[4096];
// True while there is a file to remove. The handler reads the path only when this is set, so the
// path must be complete first.
std::atomic<bool> gTemporaireActif{false};

// Limited to calls that are allowed in a signal handler.
extern "C" void interrompre(int signal)
{
    if (gTemporaireActif.load())
        ::unlink(gTemporaire);
    // Restoring the default action and raising the signal again ends the process by that signal,
    // so its parent sees an interruption and not an ordinary exit.
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

// Its lifetime covers the whole import: the constructor creates the file and installs the
// handlers, renommer turns it into the output, and the destructor undoes whatever is left.
class FichierTemporaire {
public:
    explicit FichierTemporaire(const std::string &sortie)
    {
        chemin_ = sortie + ".tmp-XXXXXX";
        // The buffer also holds the final null byte: a path of 4095 bytes fits, one of 4096 is
        // refused.
        if (chemin_.size() >= sizeof gTemporaire)
            throw EchecImport("Chemin de sortie trop long : " + sortie);
        // Done before our own file is created, so the count covers only what earlier imports left.
        abandonnes_ = supprimerTemporairesAbandonnes(sortie);
        // The name is completed in place, the X's being replaced, so the template must sit in the
        // writable buffer that the handler reads.
        std::strcpy(gTemporaire, chemin_.c_str());
        // Held until the end: a file of ours that nobody holds is a stale one.
        fd_ = creerTemporaireVerrouille(gTemporaire);
        if (fd_ < 0)
            throw EchecImport("Impossible de créer un fichier temporaire à côté de " + sortie + " : " +
                              std::strerror(errno));
        // mkstemp makes the file private; the database is an ordinary file.
        const mode_t masque = ::umask(0);
        ::umask(masque);
        ::fchmod(fd_, 0666 & ~masque);
        // Takes back the real name, now that the X's are filled in.
        chemin_ = gTemporaire;
        // Set before the handlers are installed, so a signal they catch finds both the flag and
        // the path ready.
        gTemporaireActif = true;
        // SIGXFSZ: a file-size limit reached while writing.
        for (int s : {SIGINT, SIGTERM, SIGHUP, SIGXFSZ})
            precedents_.push_back({s, std::signal(s, interrompre)});
    }
    ~FichierTemporaire()
    {
        // Still set only if renommer did not succeed; exchange reads and clears it in one step, so
        // the handler will not try to remove the file again.
        if (gTemporaireActif.exchange(false))
            ::unlink(chemin_.c_str());
        ::close(fd_);
        // Puts back the handlers in force before the import, for a caller that goes on running.
        for (const auto &[s, h] : precedents_)
            std::signal(s, h);
    }
    const std::string &chemin() const { return chemin_; }
    int abandonnesSupprimes() const { return abandonnes_; }
    void renommer(const std::string &sortie)
    {
        // The file lies in the same directory as the output, so the rename replaces it in one step
        // and readers see either the old database or the new one.
        if (std::rename(chemin_.c_str(), sortie.c_str()) != 0)
            throw EchecImport("Impossible de renommer " + chemin_ + " en " + sortie + " : " + std::strerror(errno));
        // Cleared only after success: if the rename fails, the destructor removes the file. A
        // signal arriving between the two finds nothing left under the temporary name.
        gTemporaireActif = false;
    }

private:
    std::string chemin_;
    int fd_ = -1;
    int abandonnes_ = 0;
    // Each signal with its previous handler, as std::signal returned it.
    std::vector<std::pair<int, void (*)(int)>> precedents_;
};

// Adds the NX part of the summary. The warning about newer tables compares dates as text, which is
// also their order in time when written YYYYMMDD: "20240301" comes after "20231201".
void bilanNx(std::ostream &bilan, const nx::BilanFusion &f, const Options &o, const std::string &dateTables)
{
    for (const nx::Fichier *x : f.ordre)
        bilan << "  fichier NX " << x->chemin << " : n° " << x->chrono << (x->type == 1 ? ", complet" : ", mise à jour")
              << ", version " << x->version << " du " << x->date << ", " << x->encodage << ", " << x->enregistrements
              << " enregistrements, " << x->actes.size() << " actes"
              << (x->actesRejetes ? ", " + std::to_string(x->actesRejetes) + " actes rejetés" : std::string())
              << (x->enregistrementsRejetes
                      ? ", " + std::to_string(x->enregistrementsRejetes) + " enregistrements rejetés" : std::string())
              << (x->prixRejetes ? ", " + std::to_string(x->prixRejetes) + " prix rejetés (grille inconnue)"
                                 : std::string())
              << "\n";
    bilan << "  actes des fichiers NX : " << f.actes << " (" << f.actesRemplaces << " remplacent ceux des tables, "
          << f.actesAjoutes << " ajoutés)\n"
          << "  modificateurs par acte : " << f.modificateursActes << ", classes d'exécutants : " << f.classes << "\n"
          << "  associations : " << f.associations << " (" << f.associationsSansActe
          << " laissées de côté : acte associé absent de la base)\n";
    for (const nx::Fichier *x : f.ordre)
        if (x->arbre)
            bilan << "  " << x->chemin << " : arborescence (TB91) non lue, elle vient des tables\n";
    // Without tables no NX act can have a place, so one line says so and the count is left out.
    if (o.tables.empty())
        bilan << "  sans arborescence : elle vient des tables (--tables), absentes ici\n";
    else if (f.actesSansPlace > 0)
        bilan << "  " << f.actesSansPlace << " actes des fichiers NX sans place dans l'arborescence des tables\n";
    // Only the acts the NX files replace lose the tables' newer data.
    if (!o.tables.empty() && dateTables > f.date && f.actesRemplaces > 0)
        bilan << "  attention : les tables (dates jusqu'au " << dateTables << ") sont plus récentes que le fichier NX du "
              << f.date << " qui remplace leurs données pour ses actes\n";
}

} // namespace

int importer(const Options &options, std::ostream &bilan, std::ostream &erreurs)
{
    try {
        if ((options.tables.empty() && options.nx.empty()) || options.sortie.empty())
            throw EchecImport("--tables et --output sont obligatoires (ou --nx et --output)");
        if (!options.date.empty() && !dateValide(options.date))
            throw EchecImport("--date attend une date AAAAMMJJ : " + options.date);
        // Checked before anything is read, so a bad output path fails at once.
        verifierSortie(options.sortie);
        // Created before the reading, so a directory that cannot be written to is reported early.
        // Being local to the try block, it is destroyed before the catch clause runs.
        FichierTemporaire temporaire(options.sortie);
        Modele m = options.tables.empty() ? Modele{} : lireTables({options.tables, options.ignorerLignesInvalides}, erreurs);
        // Copied before the NX files are applied to the model, so it keeps the date of the tables
        // alone for the later comparison.
        const std::string dateTables = m.dateMax;
        const std::string vocabulaire = options.vocabulaire.empty() ? vocabulaireParDefaut() : options.vocabulaire;
        // An empty path here means that none was given and no default was found: the import goes
        // on without vocabulary and the summary says so.
        if (!vocabulaire.empty())
            m.vocabulaire = lireVocabulaire(vocabulaire, std::filesystem::path(vocabulaire).filename().string(),
                                            options.ignorerLignesInvalides, erreurs, m.lignesRejetees,
                                            &m.textesRepares);
        // All the NX files are read before any is applied, so an unreadable one stops the import
        // with the model still untouched by the others.
        std::vector<nx::Fichier> fichiers;
        for (const std::string &chemin : options.nx)
            fichiers.push_back(nx::lireFichier(chemin, {options.partiel, options.ignorerLignesInvalides}, erreurs));
        const nx::BilanFusion fusion = nx::appliquer(m, fichiers, !options.tables.empty());
        // With NX files the date comes from their merge, even when tables are given too. A --date
        // option overrides both.
        const std::string dateDonnees = options.nx.empty() ? m.dateMax : fusion.date;
        const std::string date = options.date.empty() ? dateDonnees : options.date;
        // The option wins, then the NX version; with tables alone the name is made from the date,
        // as in "CCAM du 20240301".
        const std::string version =
            !options.version.empty() ? options.version : options.nx.empty() ? "CCAM du " + date : fusion.version;
        const Bilan b = ecrireBase(m, temporaire.chemin(), version, date);
        // Comes after ecrireBase has closed the database and before the summary, which is
        // therefore printed only for an output in place.
        temporaire.renommer(options.sortie);

        bilan << "Base CCAM écrite : " << options.sortie << "\n"
              << "  version " << version << ", date " << date << "\n"
              << "  actes : " << b.actes << " (dont " << b.actesTermines << " terminés, " << b.actesSansNoeud
              << " sans place dans l'arborescence)\n"
              << "  nœuds : " << b.noeuds << " (dont " << b.noeudsAjoutes << " ajoutés pour les actes des nœuds mixtes)\n"
              << "  tarifs : " << b.tarifs << ", regroupements : " << b.regroupements << ", notes : " << b.notes << "\n"
              << "  modificateurs : " << b.modificateurs << " (" << b.tarifsModificateurs << " tarifs)\n"
              << "  spécialités : " << b.specialites << " (dont " << b.specialitesRestreintes
              << " limitées à une liste d'actes)\n"
              << "  entrées des dictionnaires : " << b.entreesDictionnaires << "\n"
              << "  vocabulaire courant : " << m.vocabulaire.size() << " mots"
              << (vocabulaire.empty() ? std::string(" (table absente)") : " (" + vocabulaire + ")") << ", "
              << b.termesSansLibelle << " termes qui ne commencent aucun mot de libellé\n"
              << "  lignes rejetées : " << m.lignesRejetees << "\n"
              << "  lignes au texte UTF-8 réparé : " << m.textesRepares << "\n";
        if (temporaire.abandonnesSupprimes() > 0)
            bilan << "  fichiers temporaires d'imports interrompus supprimés : " << temporaire.abandonnesSupprimes()
                  << "\n";
        if (!options.nx.empty())
            bilanNx(bilan, fusion, options, dateTables);
        if (!m.tablesAbsentes.empty()) {
            bilan << "  tables absentes :";
            for (const std::string &t : m.tablesAbsentes)
                bilan << ' ' << t;
            bilan << "\n";
        }
        return 0;
    } catch (const std::exception &e) {
        erreurs << "ccam-import : " << e.what() << "\n";
        return 1;
    }
}

} // namespace ccam::import
