/*
 * Walks the engine's classification tree and tests its acts one by one until one has all the data
 * the pictures need. MoteurDirect loads the engine library, finds entry points by name and owns
 * both the handle and the connection; ActeDemonstration opens it, lists nodes, then puts three
 * questions about each act. Messages go straight into the caller's string through a reference, and
 * a missing entry point is noted only when that string is still empty. The connection must be
 * closed before the library is unloaded, which the destructor sees to.
 */
#include "ActeDemonstration.h"

#include "ccam_K4.h"
#include "ccam_selector.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QList>

#include <dlfcn.h>

namespace {

// The engine the component uses: the bare name first (LD_LIBRARY_PATH), then
// the component's private folder beside the component library, which this
// program's own RUNPATH (none under /usr) does not reach.
void *chargeMoteur()
{
    // RTLD_NOW resolves the symbols at load time, so an unresolved one makes the load fail here
    // instead of at a later call.
    if (void *h = dlopen(CCAM_K4_LIBRARY_NAME, RTLD_NOW | RTLD_LOCAL))
        return h;
    Dl_info composant;
    // The function is not called: its address only tells which file the component library was
    // loaded from.
    if (dladdr(reinterpret_cast<void *>(&ccam_selector_version), &composant) == 0 || composant.dli_fname == nullptr)
        return nullptr;
    const QString prive = QFileInfo(QFile::decodeName(composant.dli_fname)).absolutePath()
                          + QStringLiteral("/ccam_selector/" CCAM_K4_LIBRARY_NAME);
    return dlopen(QFile::encodeName(prive).constData(), RTLD_NOW | RTLD_LOCAL);
}

// Enough to find an act in any real base without walking all of it.
constexpr int ActesExaminesAuPlus = 3000;

class MoteurDirect {
public:
    explicit MoteurDirect(QString &erreur)
        : m_erreur(erreur)
    {
        m_bibliotheque = chargeMoteur();
        if (m_bibliotheque == nullptr)
            m_erreur = QStringLiteral("le moteur " CCAM_K4_LIBRARY_NAME " est introuvable");
    }
    ~MoteurDirect()
    {
        // Disconnects only after a successful connection, and before dlclose, since the function
        // called lives in the library.
        if (m_connecte)
            appeler<int32_t (*)()>("DeConnection_CCAM_K4")();
        if (m_bibliotheque != nullptr)
            dlclose(m_bibliotheque);
    }
    // A copy would disconnect and close the same handle a second time.
    MoteurDirect(const MoteurDirect &) = delete;
    MoteurDirect &operator=(const MoteurDirect &) = delete;

    bool ouvrir(const QString &cheminIni)
    {
        if (m_bibliotheque == nullptr)
            return false;
        QByteArray chemin = cheminIni.toUtf8();
        const auto connexion = appeler<int32_t (*)(int32_t, int32_t, int32_t, char *)>("Connection_CCAM_K4");
        if (connexion == nullptr)
            return false;
        // Only a positive result counts as connected; zero is a refusal like a negative code.
        m_connecte = connexion(0, 1, 0, chemin.data()) > 0;
        if (!m_connecte)
            m_erreur = QStringLiteral("le moteur refuse d'ouvrir %1").arg(cheminIni);
        return m_connecte;
    }

    // Codes or node numbers (first texts) of a record listing.
    QList<QString> liste(const char *entree, const QString &noeud)
    {
        const auto f = appeler<int32_t (*)(char *, CCAM_ARRAY **)>(entree);
        return f == nullptr ? QList<QString>() : lireListe([&](CCAM_ARRAY **a, char *n) { return f(n, a); }, noeud,
                                                          sizeof(EnregistrementCCAM3));
    }

    bool aUneNote(const QString &code)
    {
        const auto f = appeler<int32_t (*)(char *, CCAM_STR *)>("Note_CCAM_K4");
        if (f == nullptr)
            return false;
        QByteArray texte = code.toUtf8();
        CCAM_STR note = ccam_str_new(nullptr, 0);
        // The engine gets the address of the string and may replace it, so what is freed below is
        // whatever the pointer holds after the call, on failure too.
        const int32_t r = f(texte.data(), &note);
        const bool pleine = r >= 0 && note != nullptr && !QByteArray(note, int(ccam_str_len(note))).trimmed().isEmpty();
        ccam_str_free(note);
        return pleine;
    }

    // Tests that a record exists, not its amount: a price of zero counts as a price.
    bool aUnPrix(const QString &code, const QString &date, const QString &grille)
    {
        const auto f = appeler<int32_t (*)(char *, int32_t, int32_t, char *, char *, CCAM_ARRAY **)>(
            "GetPrixUnitaireActeSupplement_CCAM_K4");
        if (f == nullptr)
            return false;
        QByteArray d = date.toUtf8(), g = grille.toUtf8();
        return !lireListe([&](CCAM_ARRAY **a, char *n) { return f(n, 1, 0, d.data(), g.data(), a); }, code,
                          sizeof(EnregistrementCCAM2))
                    .isEmpty();
    }

    bool aUnRegroupement(const QString &code, const QString &date)
    {
        const auto f = appeler<int32_t (*)(char *, int32_t, char *, CCAM_ARRAY **)>("GetCodeRegroupement_CCAM_K4");
        if (f == nullptr)
            return false;
        QByteArray d = date.toUtf8();
        return !lireListe([&](CCAM_ARRAY **a, char *n) { return f(n, 1, d.data(), a); }, code,
                          sizeof(EnregistrementCCAM3))
                    .isEmpty();
    }

private:
    // Returns null when the symbol is missing, and records only the first problem, so a later
    // lookup does not hide the original cause.
    template <typename F>
    F appeler(const char *nom)
    {
        void *symbole = m_bibliotheque == nullptr ? nullptr : dlsym(m_bibliotheque, nom);
        if (symbole == nullptr && m_erreur.isEmpty())
            m_erreur = QStringLiteral("point d'entrée %1 absent du moteur").arg(QLatin1String(nom));
        return reinterpret_cast<F>(symbole);
    }

    // First texts of the records an entry point returns; nothing on failure or
    // on an answer that does not hold what it claims.
    template <typename Appel>
    QList<QString> lireListe(Appel appel, const QString &cle, uint32_t tailleEnregistrement)
    {
        QList<QString> textes;
        QByteArray texte = cle.toUtf8();
        CCAM_ARRAY *tableau = ccam_array_new(tailleEnregistrement);
        if (tableau == nullptr)
            return textes;
        const int32_t n = appel(&tableau, texte.data());
        // The count returned by the engine is checked against the array itself before the loop: a
        // different record size would misplace the fields, and a count that is too large would
        // read past the end.
        if (tableau != nullptr && n > 0 && tableau->record_size == tailleEnregistrement
            && uint32_t(n) <= tableau->count) {
            for (int32_t i = 0; i < n; ++i) {
                // A record whose first text is null is skipped, so the list can be shorter than n.
                const CCAM_STR premier = ccam_array_fields(tableau, uint32_t(i))[0];
                if (premier != nullptr)
                    textes.append(QString::fromUtf8(premier, int(ccam_str_len(premier))).trimmed());
            }
        }
        ccam_array_free(tableau);
        return textes;
    }

    QString &m_erreur;
    void *m_bibliotheque = nullptr;
    bool m_connecte = false;
};

} // namespace

QString ActeDemonstration(const QString &cheminIni, const QString &grille, const QString &date, QString &erreur)
{
    MoteurDirect moteur(erreur);
    if (!moteur.ouvrir(cheminIni))
        return QString();

    int examines = 0;
    QList<QString> aVisiter = {QStringLiteral("1")};
    while (!aVisiter.isEmpty() && examines < ActesExaminesAuPlus) {
        const QString noeud = aVisiter.takeFirst();
        const QList<QString> enfants = moteur.liste("ArbreNoeudCode_CCAM_K4", noeud);
        if (!enfants.isEmpty()) {
            // Children go in front of the waiting nodes, which makes the walk depth first: if 1
            // gives 2 and 3, and 2 gives 4 and 5, the list becomes 4, 5, 3.
            aVisiter = enfants + aVisiter;
            continue;
        }
        for (const QString &code : moteur.liste("NoeudCode_CCAM_K4", noeud)) {
            // The 3001st act leaves this loop untested, and the count then ends the outer loop
            // too, so at most 3000 acts are tested.
            if (++examines > ActesExaminesAuPlus)
                break;
            if (moteur.aUneNote(code) && moteur.aUnPrix(code, date, grille) && moteur.aUnRegroupement(code, date)) {
                // Drops a message left by an earlier lookup, since the search has succeeded.
                erreur.clear();
                return code;
            }
        }
    }
    // A more precise message already noted, such as a missing entry point, is kept.
    if (erreur.isEmpty())
        erreur = QStringLiteral("aucun acte de la base n'a à la fois une note, un prix et un regroupement");
    return QString();
}
