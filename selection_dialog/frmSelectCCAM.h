#pragma once

// The modal dialog in which the user finds and validates one CCAM act.
//
// One shared instance (instance()), created on first use and kept. Each
// showing puts every control back in its design state and runs the loading
// sequence, as a window that was unloaded and loaded again; the form-level
// state (the chosen act) outlives the closing, so a caller reads
// CodeCCAMSelected() after exec() has returned.

#include "AutomationError.h"
#include "CacheCouleurs.h"
#include "DispositionExtensible.h"
#include "GardeErreurAutomation.h"
#include "ModeleResultatsCCAM.h"
#include "ServiceActesFrequents.h"

#include <QColor>
#include <QDialog>
#include <QHash>
#include <QIcon>
#include <QSet>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTimer;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class ArbreCCAM;
class ListeResultatsCCAM;
struct Enregistrement3;
struct ActeHabituel;

class frmSelectCCAM : public QDialog {
public:
    static frmSelectCCAM &instance();
    // Builds the dialog, its pictures and the fonts it draws with, with no
    // engine call, so that the first Start costs what the later ones do.
    static void prechauffer();

    // The act chosen in the dialog, "" for none.
    QString CodeCCAMSelected() const { return strCodeCCAMSelected; }

    // A failure that is not an engine result (a missing entry point...) met
    // while the dialog was shown: the dialog closed with no act, and the
    // caller reports it. Reset by each load.
    const std::optional<AutomationError> &ErreurAutomation() const { return m_garde.erreur(); }

    // Tree (lazy, one level ahead of what is shown).
    void FullTreeviewCCAM(QTreeWidget *currentTreeview);
    void PutFilsCCAM(QTreeWidget *currentTreeview, int32_t lngCodePere);

    // Filters and colours.
    void EditColor_TreeCCAM();
    void UpdateActivitePhase();
    QColor CouleurActe(const QString &code);

    // Detail panel: strCode is an act code (TypeCode 1) or a node number
    // (TypeCode 0); an empty code clears the panel.
    void AfficheLibelleLong_Note(const QString &strCode, int32_t TypeCode);

    // Validation (1) and cancelling (0).
    void cmdAnnuler_Click(int16_t index);

    // Closing by Escape or by the window's close box cancels like "&Annuler":
    // an act that was never validated must not reach the caller.
    void reject() override;

    void setVisible(bool visible) override;

    // The label column's title while "Pas à pas" lists the practitioner's acts.
    static QString TitreActesHabituels();

    static constexpr QRgb CouleurBleue = 0xFF0000FF; // RGB(0, 0, 255)
    static constexpr QRgb CouleurNoire = 0xFF000000;
    static constexpr QRgb CouleurOptionActive = 0xFF0066B3; // RGB(0, 102, 179)
    // Design lefts of the three lexical term boxes, in twips.
    static constexpr int GauchesTermesLexico[3] = {2070, 4470, 6855};

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    // Each control placed from its design rectangle and the extra size.
    void resizeEvent(QResizeEvent *event) override;

private:
    frmSelectCCAM();

    // Frame.
    void Form_Load();
    void construireControles();
    void etatDeConception();
    void construireModesRecherche();
    void construireFiltres();
    void construirePanneau();
    void construireSpecialite();
    void positionnerSurActe();
    void optSearch_Click(int index);
    // The chosen search mode's button in bold and in the active colour.
    void marquerOptionActive(int index);
    void donnerFocusAuMode(int index);
    // The shown mode's list or tree highlights the current act, or nothing.
    void montrerActeCourant(int index);
    // The panel shows the current act: it is cleared only when there is none.
    void effacerPanneauSansActe();
    // A mode's shortcut: shows it, or focuses its control when it is shown.
    void choisirModeAuClavier(int index);
    int modeCoche() const;
    void cmdAPropos_Click();

    // Tree handlers.
    void treCCAM_Expand(QTreeWidgetItem *node);
    void treCCAM_NodeClick(QTreeWidgetItem *node);
    void treCCAM_MouseDown(Qt::MouseButton button, const QPoint &position);
    void treCCAM_DblClick();
    void treCCAM_Entree(QTreeWidgetItem *node);
    QTreeWidgetItem *ajouterNoeud(QTreeWidget *tree, QTreeWidgetItem *parent, const QString &cle,
                                  const QString &texte);
    QTreeWidgetItem *ajouterActe(QTreeWidgetItem *parent, const QString &code, const QString &texte);
    QTreeWidgetItem *noeudParCle(const QString &cle) const;
    void rendreVisible(QTreeWidgetItem *node);

    // Filter handlers.
    void chkActivite_Click(int index);
    void cboPhase_Click();
    void chkRestrictionSpecialite_Click();
    void rafraichirApresFiltre();
    // Runs the search of a mode shown whose results a filter click left stale.
    void rafraichirSiPerime(int index);
    bool activiteCochee(int index) const;

    // Calls into the search modes.
    void Deb_Change();
    void txtCodeRecherche_Click();
    void BoutonRechercheLexico_Click();
    void BoutonRechercheSynthese_Click();

    // Result lists: a click (row or header) and a double click, the same for
    // the three lists, each with its own sort picture.
    void brancherListe(ListeResultatsCCAM *liste, QLabel *picSorted);
    void fpListe_Click(ListeResultatsCCAM *liste, QLabel *picSorted);
    void fpListe_DblClick(ListeResultatsCCAM *liste);
    void ajouterActes(ListeResultatsCCAM *liste, const std::vector<Enregistrement3> &actes, int32_t nombre);
    void ajouterLignes(ListeResultatsCCAM *liste, std::vector<ModeleResultatsCCAM::Acte> lignes);
    static std::vector<ModeleResultatsCCAM::Acte> actesDeListe(const std::vector<Enregistrement3> &actes,
                                                               int32_t nombre);
    // Down in a search box goes to the list's first row.
    void versPremiereLigne(ListeResultatsCCAM *liste);

    // Step by step.
    void construirePasaPas(const QRect &place);
    void Remplir_Liste_CCAM_Pas_A_Pas(ListeResultatsCCAM *currentfpList, const QString &strPhase,
                                      const QString &strActivite, QString &cle, QString &Posit);
    void Timer_CCAM_Timer();
    void cmdEraseDeb_Click();
    void reglerTimer(int intervalle);
    bool pageSuivanteAttendue() const;
    // End in the list: every page still to come, then the last row chosen.
    void fpListeCCAMPasaPAS_Fin();

    // The practitioner's acts.
    std::vector<ActeHabituel> actesHabituels(int maximum);
    // The engine's long label of a stored act, asked once per showing.
    bool libelleHabituel(const QString &code, QString &libelle);
    void listerActesHabituels();
    void remettreTitreRecherche();
    bool ouvrirSurActesHabituels();
    // The stored acts first among the records of the first stage, in the store's order.
    void reordonnerLexico(std::vector<Enregistrement3> &actes, int32_t nombre) const;

    // Favourites: the context menu of an act in the tree and the result
    // lists, and the star before their labels.
    void brancherFavoris();
    void menuFavoris(const QString &code, const QPoint &global);
    void marquerFavori(const QString &code, bool favori);
    // Reads the store, once per showing, and forgets the labels of the last one.
    void chargerFavoris();
    // The star for a favourite's (trimmed) code, a null icon for another act.
    QIcon iconeFavori(const QString &code);
    // Gives the tree's leaves of `code` their star, or takes it away.
    void etoilerFeuilles(const QString &code);
    QSet<QString> m_favoris;
    // The store as read at the showing, in its order, and again after a mark
    // made here; what another process writes meanwhile shows then or at the next showing.
    std::vector<ActeFrequent> m_actesStockes;
    // The engine's long labels of stored acts this showing; none: a code it does not know.
    QHash<QString, std::optional<QString>> m_libellesHabituels;
    QIcon m_etoile; // one picture shared by every row that shows it

    // Lexical.
    void construireLexico(const QRect &place);
    void Remplir_Liste_CCAM_Lexico(ListeResultatsCCAM *currentfpList, const QString &strPhase,
                                   const QString &strActivite, const QString &strCrit1, const QString &strCrit2,
                                   const QString &strCrit3);
    void DebLexico_GotFocus(int index);
    bool DebLexico_KeyPress(int index, int touche);

    // Synthesis: criterion 0 topography, 1 action, 2 access mode; button 0
    // opens its picker, 1 clears it.
    void construireSynthese(const QRect &place);
    void Remplir_Liste_CCAM_Synthese(ListeResultatsCCAM *currentfpList, const QString &strPhase,
                                     const QString &strActivite, const QString &strCrit1, const QString &strCrit2,
                                     const QString &strCrit3);
    void RechercheApprofondie_Click(int critere, int index);
    void choisirCritere(int critere, const QString &code, const QString &libelle, bool choisi);
    void lblTopographie_Change();
    void lblAction_Change();
    void lblModeAcces_Change();
    void txtCodeRechercheSaisi_GotFocus();
    void txtCodeRechercheSaisi_LostFocus();

    // Specialty list.
    void brancherSpecialite();
    void cmdSearchCCAMParSpecialite_Click();
    void Remplir_Liste_CCAM_Specialite(ListeResultatsCCAM *currentfpList, int32_t lngSpecialite);

    // Detail panel.
    void placerGroupeNote(bool surLigneLibelleLong);
    std::vector<QWidget *> widgetsDuPanneau() const;
    void cmdZoom_Click(const QString &texte);

    // Form-level state: survives closing, reset by each load.
    QString strCodeCCAMSelected;
    bool blnRechercheAuto = false;
    bool blnFormChargee = false;
    // Per showing: the modes whose search a filter click left to run when
    // they are next shown (index as optSearch), and the specialty's acts once
    // read, for the specialty they were read for.
    bool m_perime[4] = {};
    bool m_specialiteLue = false;
    int32_t m_specialiteDesActes = 0;
    std::vector<ModeleResultatsCCAM::Acte> m_actesSpecialite;
    // Handlers run through it: an AutomationError closes the dialog with no act.
    GardeErreurAutomation m_garde{*this, [this] { strCodeCCAMSelected.clear(); }};

    DispositionExtensible m_disposition;

    // Built once; everything below is owned by m_contenu.
    QWidget *m_contenu = nullptr;
    QRadioButton *m_optSearch[4] = {};
    QGroupBox *FrameArborescence = nullptr;
    QGroupBox *FrameLexico = nullptr;
    QGroupBox *FramePasaPas = nullptr;
    QGroupBox *FrameSynthese = nullptr;
    ArbreCCAM *treCCAM = nullptr;
    std::vector<QTreeWidgetItem *> m_noeuds; // in the order they were added
    QTreeWidgetItem *m_acteInitial = nullptr; // the host's act, found by the loading
    CacheCouleurs m_couleurs;                  // the act leaves and the engine's answers for them
    QHash<QString, QTreeWidgetItem *> m_noeudsParCle; // the chapters
    // The act leaves by code: the key is the code the leaf and the colour cache share.
    QHash<QString, QTreeWidgetItem *> m_actesParCode;

    QGroupBox *fraActivite = nullptr;
    QCheckBox *m_chkActivite[3] = {};
    QComboBox *cboPhase = nullptr;

    QGroupBox *fraRestrictionSpecialite = nullptr;
    QCheckBox *chkRestrictionSpecialite = nullptr;

    QPushButton *m_cmdAnnuler[2] = {};

    QLineEdit *Deb = nullptr;
    ListeResultatsCCAM *fpListeCCAMPasaPAS = nullptr;
    QTimer *Timer_CCAM = nullptr;
    // Where the next page starts: the label of the last act of the latest
    // page received for the text searched; "" before the first page.
    QString m_positionPasaPas;
    QComboBox *DebLexico[3] = {};
    QPushButton *BoutonRechercheLexico = nullptr;
    ListeResultatsCCAM *fpListeLexicoCCAM = nullptr;
    QLineEdit *txtCodeRecherche = nullptr;
    QLineEdit *txtCodeRechercheSaisi = nullptr;
    QLabel *picTromb = nullptr;
    QPushButton *BoutonRechercheSynthese = nullptr;
    ListeResultatsCCAM *fpListeSyntheseCCAM = nullptr;
    QLabel *m_picSorted[3] = {};
    QLabel *m_libellesSynthese[3] = {};

    QLabel *imgLibelleLong = nullptr, *lblLibelleLong = nullptr;
    QToolButton *cmdZoomLibelleLong = nullptr;
    QPlainTextEdit *txtLibelleLong = nullptr;
    QLabel *imgType = nullptr, *lblType = nullptr, *lblLibelleType = nullptr;
    QLabel *ImgPrixU = nullptr, *LblPrix = nullptr, *LblLibellePrix = nullptr;
    QLabel *ImgRegroupement = nullptr, *LblRegroupement = nullptr, *LblLibelleRegroupement = nullptr;
    QLabel *imgNote = nullptr, *lblNote = nullptr;
    QToolButton *cmdZoomNote = nullptr;
    QPlainTextEdit *txtNote = nullptr;
};
