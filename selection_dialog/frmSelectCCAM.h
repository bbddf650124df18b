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

#include <QColor>
#include <QDialog>
#include <QHash>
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

class frmSelectCCAM : public QDialog {
public:
    static frmSelectCCAM &instance();

    // The act chosen in the dialog, "" for none.
    QString CodeCCAMSelected() const { return strCodeCCAMSelected; }

    // A failure that is not an engine result (a missing entry point...) met
    // while the dialog was shown: the dialog closed with no act, and the
    // caller reports it. Reset by each load.
    const std::optional<AutomationError> &ErreurAutomation() const { return m_erreur; }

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

    static constexpr QRgb CouleurBleue = 0xFF0000FF; // RGB(0, 0, 255)
    static constexpr QRgb CouleurNoire = 0xFF000000;
    static constexpr QRgb CouleurOptionActive = 0xFF0066B3; // RGB(0, 102, 179)

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    frmSelectCCAM();

    // Runs a handler; an AutomationError must not cross Qt's event loop, so it
    // is kept and the dialog closes with no act.
    template <class F> void protege(F &&gestionnaire)
    {
        try {
            gestionnaire();
        } catch (const AutomationError &erreur) {
            abandonner(erreur);
        }
    }
    void abandonner(const AutomationError &erreur);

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
    void cmdAPropos_Click();

    // Tree handlers.
    void treCCAM_Expand(QTreeWidgetItem *node);
    void treCCAM_NodeClick(QTreeWidgetItem *node);
    void treCCAM_MouseDown(Qt::MouseButton button, const QPoint &position);
    void treCCAM_DblClick();
    void treCCAM_Entree(QTreeWidgetItem *node);
    QTreeWidgetItem *ajouterNoeud(QTreeWidget *tree, QTreeWidgetItem *parent, const QString &cle,
                                  const QString &texte);
    QTreeWidgetItem *noeudParCle(const QString &cle) const;
    void rendreVisible(QTreeWidgetItem *node);

    // Filter handlers.
    void chkActivite_Click(int index);
    void cboPhase_Click();
    void chkRestrictionSpecialite_Click();
    void rafraichirApresFiltre();
    bool activiteCochee(int index) const;

    // Calls into the search modes.
    void Deb_Change();
    void txtCodeRecherche_Click();
    void BoutonRechercheLexico_Click();
    void BoutonRechercheSynthese_Click();

    // Detail panel.
    void placerGroupeNote(bool surLigneLibelleLong);
    void cmdZoom_Click(const QString &texte);

    // Form-level state: survives closing, reset by each load.
    QString strCodeCCAMSelected;
    bool blnRechercheAuto = false;
    bool blnFormChargee = false;
    std::optional<AutomationError> m_erreur;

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
    QHash<QString, QTreeWidgetItem *> m_noeudsParCle;

    QGroupBox *fraActivite = nullptr;
    QCheckBox *m_chkActivite[3] = {};
    QComboBox *cboPhase = nullptr;

    QGroupBox *fraRestrictionSpecialite = nullptr;
    QCheckBox *chkRestrictionSpecialite = nullptr;

    QPushButton *m_cmdAnnuler[2] = {};

    QLineEdit *Deb = nullptr;
    QTreeWidget *fpListeCCAMPasaPAS = nullptr;
    QTimer *Timer_CCAM = nullptr;
    QComboBox *DebLexico[3] = {};
    QTreeWidget *fpListeLexicoCCAM = nullptr;
    QLineEdit *txtCodeRecherche = nullptr;
    QLineEdit *txtCodeRechercheSaisi = nullptr;
    QLabel *picTromb = nullptr;
    QTreeWidget *fpListeSyntheseCCAM = nullptr;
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
