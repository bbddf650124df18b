#pragma once

// The component's side of the engine boundary: one C++ function per entry
// point of ccam_K4.h, taking Qt texts and record lists.
//
// - The library libS_CCAMK4.so is loaded by that bare name at the first call
//   (LD_LIBRARY_PATH, then the RUNPATH of the component library); each entry
//   point is resolved at its first call and kept.
// - A missing library or entry point throws AutomationError.
// - Input texts (QString &) are handed over as UTF-8 buffers and copied back.
// - Output texts are emptied before the call and hold the engine's answer after.
// - Record lists are emptied; the engine gets an array of one empty record and,
//   when the result is >= 0, the list holds exactly `result` records.
// - An answer that cannot be read safely (NULL handle, wrong record kind, a
//   count larger than the array) becomes CCAM_K4_RESULT_INVALID_ANSWER; the
//   text that explains it is then what AfficheErreurCCAM shows.

#include "AutomationError.h"

#include <QString>

#include <cstdint>
#include <vector>

struct Enregistrement2 {
    QString Texte1, Texte2;
};
struct Enregistrement3 {
    QString Texte1, Texte2, Texte3;
};
struct Enregistrement4 {
    QString Texte1, Texte2, Texte3, Texte4;
};

namespace ccam_K4 {

// True when the library loads and exports `entryPoint`; never throws. For the
// callers that treat a missing entry point as "not offered" rather than fatal.
bool EntreeDisponible(const char *entryPoint);

// Text kept for the last answer refused at the boundary ("" when none).
QString DerniereReponseInvalide();

int32_t Connection_CCAM_K4(int32_t reserve, int32_t mode, int32_t useSrt, QString &cheminSesamIni);
int32_t DeConnection_CCAM_K4();
// Text the engine wrote into the 255-byte buffer, cut at its first NUL, at most
// 255 bytes, never ending inside a UTF-8 sequence.
int32_t GetLastError_CCAM_K4(QString &texte);

int32_t Libelle_CCAM_K4(QString &code, QString &libelle);
int32_t LibelleLong_CCAM_K4(QString &code, QString &libelle);
int32_t Note_CCAM_K4(QString &code, QString &note);
int32_t NoteNoeud_CCAM_K4(int32_t noeud, QString &note);
int32_t Type_CCAM_K4(QString &code, int32_t &type, QString &libelle);

int32_t ArborescenceCode_CCAM_K4(QString &code, QString &chemin);
int32_t Activite_CCAM_K4(QString &code, QString &activites);
int32_t Phase_CCAM_K4(QString &code, QString &phases);
int32_t ActionARendre_CCAM_K4(QString &noeud, QString &action);
int32_t IsSRT_CCAM_K4(QString &code);

int32_t LibelleSpecialite_CCAM_K4(int32_t specialite, QString &libelle, int32_t &type);
int32_t TestCodeSpecialite_CCAM_K4(QString &code, int32_t specialite);
int32_t ListeCodesParSpecialite_CCAM_K4(int32_t specialite, std::vector<Enregistrement3> &actes);

int32_t Version_CCAM_K4(QString &version, QString &date);

int32_t ArbreNoeudCode_CCAM_K4(QString &noeud, std::vector<Enregistrement3> &noeuds);
int32_t NoeudCode_CCAM_K4(QString &noeud, std::vector<Enregistrement3> &actes);
int32_t DicoAction_CCAM_K4(QString &parent, std::vector<Enregistrement3> &entrees);
int32_t DicoModeAcces_CCAM_K4(QString &parent, std::vector<Enregistrement3> &entrees);
int32_t DicoTopographie_CCAM_K4(QString &parent, std::vector<Enregistrement3> &entrees);

int32_t ListeModificateurs_CCAM_K4(std::vector<Enregistrement3> &modificateurs);
int32_t GetModificateurActe_CCAM_K4(QString &code, int32_t activite, std::vector<Enregistrement3> &modificateurs);
int32_t ListeCodeAssociationActeDate_CCAM_K4(QString &code, int32_t activite, QString &date,
                                             std::vector<Enregistrement3> &actes);
int32_t GetCodeRegroupement_CCAM_K4(QString &code, int32_t activite, QString &date,
                                    std::vector<Enregistrement3> &regroupements);

int32_t GetPrixUnitaireActeSupplement_CCAM_K4(QString &code, int32_t activite, int32_t phase, QString &date,
                                              QString &grille, std::vector<Enregistrement2> &prix);
int32_t GetModificateurMontant_CCAM_K4(QString &date, QString &grille, std::vector<Enregistrement4> &montants);

int32_t RechercheCodeParPas_CCAM_K4(QString &debut, std::vector<Enregistrement3> &actes, int32_t specialite,
                                    QString &phases, QString &activites, QString &position, int32_t nombre);
int32_t RechercheCodeLexico_CCAM_K4(QString &terme1, QString &terme2, QString &terme3,
                                    std::vector<Enregistrement3> &actes, int32_t specialite, QString &phases,
                                    QString &activites);
int32_t RechercheParCode_CCAM_K4(QString &topographie, QString &action, QString &modeAcces,
                                 std::vector<Enregistrement3> &actes, int32_t specialite, QString &phases,
                                 QString &activites);

} // namespace ccam_K4

// Shows the engine's last error: "Anomalie n°<code>" CR LF <text>, titled
// "Anomalie (<source>)", critical icon, OK.
void AfficheErreurCCAM(int32_t code, const QString &source);

// False after the error box of a negative engine result, titled with `source`;
// true for a result >= 0.
bool SansErreur(int32_t resultat, const QString &source);

// The connection a public method of the control holds: the constructor opens
// the engine (Connection_CCAM_K4(0, 1, useSrt, path)) and shows the boxes of a
// refused opening; the destructor closes it when, and only when, it was opened,
// so every path out of a method after a successful opening closes it.
class ConnexionMoteurCCAM {
public:
    ConnexionMoteurCCAM(int32_t useSrt, const QString &cheminSesamIni);
    ~ConnexionMoteurCCAM();
    ConnexionMoteurCCAM(const ConnexionMoteurCCAM &) = delete;
    ConnexionMoteurCCAM &operator=(const ConnexionMoteurCCAM &) = delete;

    bool ouverte() const { return m_ouverte; }

private:
    bool m_ouverte = false;
};

// Lookup wrappers: the engine's text, or "" after an error box.
QString LibelleActe(const QString &code);
QString LibelleLongActe(const QString &code);
