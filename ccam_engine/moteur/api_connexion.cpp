// Opening and closing the database, the last error, the version of the data.
#include "ccam_K4.h"

#include "../commun/Utf8.h"
#include "Erreur.h"
#include "FichierIni.h"
#include "Frontiere.h"
#include "Separateur.h"
#include "Sorties.h"

#include <cstring>
#include <fstream>
#include <sstream>
#include <sys/stat.h>

using namespace ccam;

namespace {

// Cuts at the last slash: "/etc/SESAM.INI" gives "/etc", a bare "SESAM.INI" gives ".", and
// "/SESAM.INI" gives "/" because the slash itself is kept when it is the first character.
std::string dossierDe(const std::string &chemin)
{
    const std::size_t barre = chemin.rfind('/');
    return barre == std::string::npos ? std::string(".") : chemin.substr(0, barre == 0 ? 1 : barre);
}

std::string lireIni(const std::string &chemin)
{
    // stat runs before the open so that an absent file and one that exists but cannot be read get
    // different messages under the same code, kIniInvalide.
    if (chemin.empty())
        throw ErreurMoteur(kIniInvalide, "Fichier SESAM.INI introuvable : chemin vide");
    struct stat info {};
    if (::stat(chemin.c_str(), &info) != 0)
        throw ErreurMoteur(kIniInvalide, "Fichier SESAM.INI introuvable : " + chemin);
    std::ifstream fichier(chemin, std::ios::binary);
    // A directory passes stat too, hence the test for a regular file before any reading.
    if (!S_ISREG(info.st_mode) || !fichier)
        throw ErreurMoteur(kIniInvalide, "Fichier SESAM.INI illisible : " + chemin);
    std::ostringstream contenu;
    contenu << fichier.rdbuf();
    if (fichier.bad())
        throw ErreurMoteur(kIniInvalide, "Fichier SESAM.INI illisible : " + chemin);
    return std::move(contenu).str();
}

// Device, inode, size and modification time together stand for the content: a file put in place of
// another shows a different inode, one rewritten in place a different size or time. On failure
// `id` is left as it was.
bool identite(const std::string &chemin, IdentiteFichier &id)
{
    struct stat info {};
    if (::stat(chemin.c_str(), &info) != 0)
        return false;
    id = {info.st_dev, info.st_ino, info.st_size, info.st_mtim};
    return true;
}

// The database at `chemin`: the connection kept from the last closing when the
// file is still the one it read, a new one otherwise.
std::unique_ptr<Base> ouvrir(Session &s, const std::string &chemin)
{
    // Taken out of the session first, so the kept connection is either handed back below or
    // dropped, and never stays behind in s.retenue.
    std::unique_ptr<Base> retenue = std::move(s.retenue);
    IdentiteFichier maintenant;
    if (retenue && retenue->chemin() == chemin && identite(chemin, maintenant) && maintenant == s.identiteRetenue)
        return retenue;
    retenue.reset();
    IdentiteFichier avant;
    // The identity is read before the file is opened. If the file is replaced in between, the
    // older identity is the one kept, so the next comparison fails and the base is opened again
    // instead of reusing a doubtful connection.
    const bool connue = identite(chemin, avant);
    auto base = std::make_unique<Base>(chemin);
    s.identiteRetenue = connue ? avant : IdentiteFichier{};
    return base;
}

} // namespace

extern "C" {

CCAM_K4_API int32_t Connection_CCAM_K4(int32_t, int32_t, int32_t useSrt, char *cheminSesamIni)
{
    return frontiere("Connection_CCAM_K4", [&]() -> int32_t {
        Session &s = session();
        // A second connection without a closing sets the current base aside as a closing would.
        // From here until ouvrir succeeds s.base is empty, so an error in the INI file leaves the
        // session disconnected.
        if (s.base)
            s.retenue = std::move(s.base);
        const std::string ini(entree(cheminSesamIni));
        const std::string contenu = lireIni(ini);
        const auto base = valeurIni(contenu, "CCAM", "Base");
        if (!base) {
            if (!sectionIni(contenu, "CCAM"))
                throw ErreurMoteur(kIniInvalide, "Section [CCAM] absente du fichier SESAM.INI : " + ini);
            throw ErreurMoteur(kIniInvalide, "Clé Base absente de la section [CCAM] du fichier SESAM.INI : " + ini);
        }
        if (base->empty())
            throw ErreurMoteur(kIniInvalide, "Clé Base vide dans la section [CCAM] du fichier SESAM.INI : " + ini);
        // A relative path starts from the folder of the INI file, not from the working directory:
        // "ccam.db" named in "/etc/SESAM.INI" opens "/etc/ccam.db". front() relies on the empty
        // value having been refused just above.
        const std::string chemin = base->front() == '/' ? *base : dossierDe(ini) + "/" + *base;
        s.base = ouvrir(s, chemin);
        s.srtSeulement = useSrt == 1;
        s.separateur = separateurPourLocale(localeNumerique());
        return 1;
    });
}

CCAM_K4_API int32_t DeConnection_CCAM_K4(void)
{
    return frontiere("DeConnection_CCAM_K4", []() -> int32_t {
        Session &s = session();
        // Without this test a second closing in a row would overwrite the kept connection with an
        // empty pointer.
        if (s.base)
            s.retenue = std::move(s.base);
        return 0;
    });
}

CCAM_K4_API int32_t GetLastError_CCAM_K4(CCAM_STR *buffer)
{
    return frontiere("GetLastError_CCAM_K4", [&]() -> int32_t {
        if (buffer == nullptr || *buffer == nullptr)
            return kArgumentInvalide;
        const std::string &texte = session().derniereErreur;
        // The length of the string the caller passes in is the room available. A longer message is
        // cut, and the result is the number of bytes copied, terminator not counted.
        const std::size_t capacite = ccam_str_len(*buffer);
        const std::size_t n = utf8::coupure(texte, capacite);
        std::memcpy(*buffer, texte.data(), n);
        (*buffer)[n] = '\0';
        return static_cast<int32_t>(n);
    });
}

CCAM_K4_API int32_t Version_CCAM_K4(CCAM_STR *version, CCAM_STR *date)
{
    return frontiere("Version_CCAM_K4", [&]() -> int32_t {
        Base &base = baseOuverte("Version_CCAM_K4");
        std::string v, d;
        {
            // Each query has its own block, so the first use of Req::Meta is over before the same
            // request is made again. A missing row leaves its text empty and the call still
            // returns 1.
            Requete r = base.requete(Req::Meta);
            r.lier(1, std::string_view("version"));
            if (r.ligne())
                v = r.texte(0);
        }
        {
            Requete r = base.requete(Req::Meta);
            r.lier(1, std::string_view("date"));
            if (r.ligne())
                d = r.texte(0);
        }
        ecrireTexte(version, v, "version");
        ecrireTexte(date, d, "date");
        return 1;
    });
}

} // extern "C"
