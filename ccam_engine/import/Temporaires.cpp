/*
 * Creates an import's locked temporary file and removes those whose import has died. The flock is
 * the sign of life: a file that can be locked without waiting has no owner. As creating and
 * locking are two steps, a cleanup may unlink a file in between, so both sides lock first and then
 * check with memeFichier that the path still names the file they hold.
 */
#include "Temporaires.h"

#include "Tsv.h"

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ccam::import {

namespace {

constexpr char kSuffixe[] = ".tmp-";
constexpr std::size_t kAleatoires = 6;

bool estAleatoire(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); }

// For base.db, base.db.tmp-aB3x9Z matches; base.db.tmp-aB3x9 is too short and base.db.tmp-aB3x9_
// has a wrong character.
bool deNotreModele(const std::string &nom, const std::string &base)
{
    const std::string debut = base + kSuffixe;
    if (nom.size() != debut.size() + kAleatoires || nom.compare(0, debut.size(), debut) != 0)
        return false;
    for (std::size_t i = debut.size(); i < nom.size(); ++i)
        if (!estAleatoire(nom[i]))
            return false;
    return true;
}

// Whether path still names the file open on fd.
bool memeFichier(const std::string &chemin, int fd)
{
    struct stat parChemin {}, parFd {};
    return ::stat(chemin.c_str(), &parChemin) == 0 && ::fstat(fd, &parFd) == 0 &&
           parChemin.st_dev == parFd.st_dev && parChemin.st_ino == parFd.st_ino;
}

} // namespace

void verifierSortie(const std::string &sortie)
{
    struct stat info {};
    if (::stat(sortie.c_str(), &info) == 0 && S_ISDIR(info.st_mode))
        throw EchecImport("La sortie " + sortie + " est un dossier : donnez le chemin d'un fichier");
}

int supprimerTemporairesAbandonnes(const std::string &sortie)
{
    const std::size_t barre = sortie.rfind('/');
    const std::string dossier = barre == std::string::npos ? "." : (barre == 0 ? "/" : sortie.substr(0, barre));
    const std::string base = barre == std::string::npos ? sortie : sortie.substr(barre + 1);
    DIR *d = ::opendir(dossier.c_str());
    if (d == nullptr)
        return 0; // the creation of our own file reports the folder
    int supprimes = 0;
    while (const dirent *e = ::readdir(d)) {
        const std::string nom = e->d_name;
        if (!deNotreModele(nom, base))
            continue;
        const std::string chemin = dossier + "/" + nom;
        // Never follow a link, never wait on a pipe: only our own kind of file.
        const int fd = ::open(chemin.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat info {};
        // The order matters: the non-blocking lock fails while an import lives, the path is
        // compared only once the lock is held, and the file is unlinked before close releases it.
        if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
            memeFichier(chemin, fd) && ::unlink(chemin.c_str()) == 0)
            ++supprimes;
        ::close(fd);
    }
    ::closedir(d);
    return supprimes;
}

int creerTemporaireVerrouille(char *modele)
{
    const std::size_t n = std::strlen(modele);
    for (int essai = 0; essai < 100; ++essai) {
        // mkstemp overwrote the X's with a name, so they are put back before every try; modele
        // must hold at least these six characters.
        std::memcpy(modele + n - kAleatoires, "XXXXXX", kAleatoires);
        const int fd = ::mkstemp(modele);
        if (fd < 0)
            return -1;
        int r;
        while ((r = ::flock(fd, LOCK_EX)) != 0 && errno == EINTR) {
        }
        // The caller must keep fd open, since closing it gives up the lock.
        if (r == 0 && memeFichier(modele, fd))
            return fd;
        ::close(fd);
        if (r != 0)
            return -1;
    }
    errno = EEXIST;
    return -1;
}

} // namespace ccam::import
