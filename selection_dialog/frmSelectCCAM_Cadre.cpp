// The dialog's window: its shared instance, the loading sequence, the
// switching between search modes and the about box.

#include "MenuTexteFrancais.h"
#include "APropos.h"
#include "AccesMoteurCCAM.h"
#include "ArbreCCAM.h"
#include "ActeCourant.h"
#include "CadreTitre.h"
#include "DispositionSelection.h"
#include "Fonctions_ListePRO.h"
#include "ListeResultatsCCAM.h"
#include "RaccourcisModes.h"
#include "MiseEnPage.h"
#include "ModuleCCAM.h"
#include "Twips.h"
#include "ccam_K4.h"
#include "NoeudArbreCCAM.h"
#include "frmSelectCCAM.h"
#include "frmPictures.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QPixmap>
#include <QSignalBlocker>

using namespace ModuleCCAM;

namespace {
// Kept for the life of the process: a QWidget must not outlive QApplication
// through a static destructor.
frmSelectCCAM *g_dialogue = nullptr;
} // namespace

frmSelectCCAM &frmSelectCCAM::instance()
{
    if (g_dialogue == nullptr)
        g_dialogue = new frmSelectCCAM;
    return *g_dialogue;
}

void frmSelectCCAM::prechauffer()
{
    // Built already (a Start came first): nothing left to warm.
    if (g_dialogue != nullptr)
        return;
    frmSelectCCAM &dialogue = instance();
    frmPictures::instance();
    // The glyphs of the dialog's texts: a hidden rendering lays out and draws
    // every control once, the fonts loaded and the style polished.
    QPixmap brouillon(dialogue.size());
    dialogue.m_contenu->render(&brouillon);
}

frmSelectCCAM::frmSelectCCAM()
    : QDialog(nullptr), m_disposition(QSize(Twips::px(10995), Twips::px(8475)))
{
    setObjectName(QStringLiteral("frmSelectCCAM"));
    setWindowTitle(QStringLiteral(" Sélection Code CCAM"));
    // It grows with the screen, never below its design size; being the one
    // shared instance, it keeps its size from one showing to the next.
    setMinimumSize(m_disposition.conception());
    resize(m_disposition.conception());
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    setModal(true);
    construireControles();
    DispositionSelection::enregistrer(m_disposition, this);
    RaccourcisModes::installer(this, [this](int mode) { m_garde.proteger([&] { choisirModeAuClavier(mode); }); });
    MenuTexteFrancais::installerDans(this);
}

void frmSelectCCAM::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    if (!m_contenu)
        return;
    m_contenu->setGeometry(rect());
    m_disposition.appliquer(size());
    ListeResultatsCCAM *const listes[3] = {fpListeCCAMPasaPAS, fpListeLexicoCCAM, fpListeSyntheseCCAM};
    for (int i = 0; i < 3; ++i)
        ReplacerImageTri(listes[i], m_picSorted[i]);
}

void frmSelectCCAM::setVisible(bool visible)
{
    // Showing a closed dialog loads it, before the window appears.
    if (visible && !isVisible()) {
        m_garde.oublier();
        // Read before the load, which empties it.
        const bool sansActe = ModuleCCAM::SupprimeEspaces(gCodeActe).isEmpty();
        m_garde.proteger([this] { Form_Load(); });
        // A fresh window's first control, not the one that follows the
        // control last focused before the load hid it.
        m_optSearch[0]->setFocus(Qt::OtherFocusReason);
        // With no act from the host, the practitioner's own acts, when any passes.
        if (sansActe && blnFormChargee && !m_garde.erreur())
            m_garde.proteger([this] { ouvrirSurActesHabituels(); });
    }
    QDialog::setVisible(visible);
    // Centred once the window is laid out: before, the view has no height.
    if (visible && m_acteInitial) {
        treCCAM->scrollToItem(m_acteInitial, QAbstractItemView::PositionAtCenter);
        treCCAM->horizontalScrollBar()->setValue(0);
        m_acteInitial = nullptr;
    }
}

void frmSelectCCAM::Form_Load()
{
    // 1. Form-level state.
    strCodeCCAMSelected.clear();
    blnFormChargee = false;
    blnRechercheAuto = false;

    etatDeConception();
    chargerFavoris();

    // 2. The tree's frame is the one shown.
    FrameArborescence->show();
    FramePasaPas->hide();
    FrameLexico->hide();
    FrameSynthese->hide();

    // 3. Filters.
    if (gUseSrt == 1) {
        m_chkActivite[0]->setChecked(true);
        m_chkActivite[1]->setChecked(false);
        m_chkActivite[2]->setChecked(false);
        cboPhase->setCurrentIndex(1);
        fraActivite->setEnabled(false);
    } else {
        cboPhase->setCurrentIndex(0);
    }

    // 4. Specialty box.
    if (gTypeSpecialite == 1) {
        const QString libelle = gLibelleSpecialite.isEmpty() ? QString::number(gSpecialite) : gLibelleSpecialite;
        fraRestrictionSpecialite->setTitle(QStringLiteral("Spécialité : ") + libelle);
        // Below the title, not across the frame's border.
        CadreTitre::placerEnfants(fraRestrictionSpecialite, m_contenu->rect());
        m_disposition.reprendre(fraRestrictionSpecialite);
        chkRestrictionSpecialite->setChecked(true);
    } else {
        fraRestrictionSpecialite->hide();
        chkRestrictionSpecialite->setChecked(false);
    }

    // 5.
    UpdateActivitePhase();

    // 6. The four mode frames share one rectangle.
    for (QGroupBox *frame : {FrameLexico, FramePasaPas, FrameSynthese})
        frame->setGeometry(FrameArborescence->geometry());

    // 7. and 8. The tree is built on an empty view.
    {
        const QSignalBlocker silence(treCCAM);
        treCCAM->clear();
        m_noeuds.clear();
        m_noeudsParCle.clear();
        m_actesParCode.clear();
        m_acteInitial = nullptr;
        m_couleurs.vider();
    }
    FullTreeviewCCAM(treCCAM);
    treCCAM->elargirPour(nullptr);
    positionnerSurActe();

    // 9.
    gCodeActe.clear();
    blnFormChargee = true;
}

void frmSelectCCAM::positionnerSurActe()
{
    QString chemin;
    const int32_t r = ccam_K4::ArborescenceCode_CCAM_K4(gCodeActe, chemin);
    if (!SansErreur(r, QStringLiteral("ArborescenceCode_CCAM")))
        return;
    if (r == CCAM_K4_RESULT_NOT_FOUND)
        return;

    // The path runs from the act's chapter up to the top-level chapter: open it
    // from the top, each step loading the level the next one needs.
    const QStringList elements = chemin.split(QLatin1Char('|'));
    QTreeWidgetItem *chapitreActe = nullptr;
    for (qsizetype e = elements.size() - 1; e >= 0; --e) {
        QTreeWidgetItem *trouve = nullptr;
        // Re-read the count each time: the previous element may have added nodes.
        for (size_t i = 0; i < m_noeuds.size(); ++i) {
            if (static_cast<NoeudArbreCCAM *>(m_noeuds[i])->identifiant() == elements[e]) {
                trouve = m_noeuds[i];
                break;
            }
        }
        if (!trouve)
            continue;
        rendreVisible(trouve);
        if (e == 0)
            chapitreActe = trouve;
    }
    if (!chapitreActe)
        return;

    for (int i = 0; i < chapitreActe->childCount(); ++i) {
        QTreeWidgetItem *enfant = chapitreActe->child(i);
        if (enfant->data(0, Qt::UserRole).toString().mid(1) == gCodeActe) {
            rendreVisible(enfant);
            treCCAM->setCurrentItem(enfant);
            m_acteInitial = enfant;
            treCCAM_NodeClick(treCCAM->currentItem());
            return;
        }
    }
}

void frmSelectCCAM::marquerOptionActive(int index)
{
    for (int k = 0; k < 4; ++k) {
        m_optSearch[k]->setFont(MiseEnPage::policeArial(9, k == index));
        QPalette palette = m_optSearch[k]->palette();
        palette.setColor(QPalette::WindowText, k == index ? QColor(CouleurOptionActive) : QColor(Qt::black));
        m_optSearch[k]->setPalette(palette);
    }
}

void frmSelectCCAM::optSearch_Click(int index)
{
    marquerOptionActive(index);

    switch (index) {
    case 0:
        FrameArborescence->show();
        FramePasaPas->hide();
        FrameLexico->hide();
        FrameSynthese->hide();
        donnerFocusAuMode(0);
        break;
    case 1: {
        FrameArborescence->hide();
        FramePasaPas->hide();
        FrameLexico->show();
        FrameLexico->repaint();
        FrameSynthese->hide();
        donnerFocusAuMode(1);
        // Nudged to force the term boxes to repaint, wherever the size put them.
        for (QComboBox *terme : DebLexico) {
            const QPoint place = terme->pos();
            terme->move(place.x() + Twips::px(10), place.y());
            terme->move(place);
        }
        rafraichirSiPerime(1);
        break;
    }
    case 2:
        FrameArborescence->hide();
        FramePasaPas->show();
        FramePasaPas->repaint();
        FrameLexico->hide();
        FrameSynthese->hide();
        donnerFocusAuMode(2);
        // Shown, the step-by-step list is always searched again.
        m_perime[2] = false;
        Deb_Change();
        break;
    case 3:
        FrameArborescence->hide();
        FramePasaPas->hide();
        FrameLexico->hide();
        FrameSynthese->show();
        FrameSynthese->repaint();
        donnerFocusAuMode(3);
        rafraichirSiPerime(3);
        break;
    default:
        break;
    }

    montrerActeCourant(index);
    effacerPanneauSansActe();
}

void frmSelectCCAM::montrerActeCourant(int index)
{
    switch (index) {
    case 0: {
        QTreeWidgetItem *feuille = nullptr;
        if (!SupprimeEspaces(strCodeCCAMSelected).isEmpty()) {
            feuille = noeudParCle(QStringLiteral("B") + strCodeCCAMSelected);
            if (!feuille)
                feuille = noeudParCle(QStringLiteral("B") + SupprimeEspaces(strCodeCCAMSelected));
        }
        ActeCourant::montrerDansArbre(treCCAM, feuille);
        break;
    }
    case 1:
        ActeCourant::montrerDansListe(fpListeLexicoCCAM, strCodeCCAMSelected);
        break;
    case 2:
        ActeCourant::montrerDansListe(fpListeCCAMPasaPAS, strCodeCCAMSelected);
        break;
    case 3:
        ActeCourant::montrerDansListe(fpListeSyntheseCCAM, strCodeCCAMSelected);
        break;
    default:
        break;
    }
}

void frmSelectCCAM::effacerPanneauSansActe()
{
    if (strCodeCCAMSelected.isEmpty())
        AfficheLibelleLong_Note(QString(), 0);
}

void frmSelectCCAM::donnerFocusAuMode(int index)
{
    switch (index) {
    case 0:
        // Its arrows and Space then act on the tree, not on "&Annuler".
        treCCAM->setFocus(Qt::OtherFocusReason);
        break;
    case 1:
        DebLexico[0]->setFocus();
        break;
    case 2:
        Deb->setFocus();
        break;
    case 3:
        txtCodeRecherche_Click();
        break;
    default:
        break;
    }
}

void frmSelectCCAM::choisirModeAuClavier(int index)
{
    if (!m_optSearch[index]->isChecked()) {
        // Its toggled signal runs the switch, which focuses the mode's control.
        m_optSearch[index]->setChecked(true);
        return;
    }
    if (index == 3 && !txtCodeRechercheSaisi->isHidden()) {
        // The entry box is open: keep the letters typed in it.
        txtCodeRechercheSaisi->setFocus(Qt::ShortcutFocusReason);
        return;
    }
    donnerFocusAuMode(index);
}

int frmSelectCCAM::modeCoche() const
{
    for (int k = 0; k < 4; ++k)
        if (m_optSearch[k]->isChecked())
            return k;
    return -1;
}

void frmSelectCCAM::cmdAPropos_Click()
{
    APropos::instance().exec();
}

bool frmSelectCCAM::eventFilter(QObject *watched, QEvent *event)
{
    // The panel's text boxes are for reading only: the focus goes on to the
    // validation button.
    const bool boiteDuPanneau =
        watched == static_cast<QObject *>(txtLibelleLong) || watched == static_cast<QObject *>(txtNote);
    if (event->type() == QEvent::FocusIn && boiteDuPanneau) {
        m_cmdAnnuler[1]->setFocus();
        return false;
    }
    if (event->type() == QEvent::MouseButtonPress && watched == static_cast<QObject *>(txtCodeRecherche)) {
        txtCodeRecherche_Click();
        return true;
    }
    // The display only shows the code: reached by the keyboard, it opens the
    // entry box as a click does.
    if (event->type() == QEvent::FocusIn && watched == static_cast<QObject *>(txtCodeRecherche)) {
        const Qt::FocusReason raison = static_cast<QFocusEvent *>(event)->reason();
        if (raison == Qt::TabFocusReason || raison == Qt::BacktabFocusReason) {
            txtCodeRecherche_Click();
            return false;
        }
    }
    return QDialog::eventFilter(watched, event);
}
