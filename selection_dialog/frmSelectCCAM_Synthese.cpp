// "Synthèse du code": acts found by the four letters that open their code,
// each picked from its dictionary or typed in the entry box over the display.

#include "AccesMoteurCCAM.h"
#include "CodeSynthese.h"
#include "ConstructionControles.h"
#include "FiltreEvenements.h"
#include "Images.h"
#include "ListeResultatsCCAM.h"
#include "ModuleCCAM.h"
#include "Services.h"
#include "frmSelectAction.h"
#include "frmSelectCCAM.h"
#include "frmSelectModeAcces.h"
#include "frmSelectTopographie.h"

#include <QCheckBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>

using namespace ConstructionControles;
using namespace ModuleCCAM;

namespace {

// The "Tag" property holds the code behind a label's text. On a label that was never given one,
// the invalid QVariant turns into an empty string, so a criterion not chosen yet reads the same as
// an erased one.
QString tag(const QLabel *libelle) { return libelle->property("Tag").toString(); }

} // namespace

// Besides placing the controls, this fixes the numbering the other methods rely on: criterion 0 is
// the topography, 1 the action, 2 the access mode. The handlers wired here run later, from the
// event loop, when the members they use are filled.
void frmSelectCCAM::construireSynthese(const QRect &place)
{
    FrameSynthese = cadre(m_contenu, QStringLiteral("FrameSynthese"), place);
    txtCodeRecherche = placer(new QLineEdit(CodeSynthese::Vide, FrameSynthese), QStringLiteral("txtCodeRecherche"),
                              twips(180, 360, 2175, 480));
    txtCodeRecherche->setReadOnly(true);
    txtCodeRecherche->setAlignment(Qt::AlignCenter);
    txtCodeRecherche->setFont(arial(12, true));
    {
        QPalette palette = txtCodeRecherche->palette();
        palette.setColor(QPalette::Text, QColor(CouleurOptionActive));
        txtCodeRecherche->setPalette(palette);
    }
    // Same rectangle as the read-only display, and created after it: Qt stacks a later sibling
    // above, so the entry box covers the display as soon as it is shown.
    txtCodeRechercheSaisi = placer(new QLineEdit(FrameSynthese), QStringLiteral("txtCodeRechercheSaisi"),
                                   twips(180, 360, 2175, 480));
    txtCodeRechercheSaisi->setMaxLength(4);
    txtCodeRechercheSaisi->setAlignment(Qt::AlignCenter);
    txtCodeRechercheSaisi->setFont(arial(12, true));
    {
        QPalette palette = txtCodeRechercheSaisi->palette();
        palette.setColor(QPalette::Base, QColor(255, 255, 192));
        txtCodeRechercheSaisi->setPalette(palette);
    }
    txtCodeRechercheSaisi->hide();
    // Aligned on the right edge of the display: 180 + 2175 - 345 = 2010, and 2010 + 345 = 2355,
    // where the display ends too. It would cover the end of the entry box, hence its hiding while
    // one types.
    const QRect placeTromb = twips(180 + 2175 - 345, 360, 345, 480);
    picTromb = placer(new QLabel(FrameSynthese), QStringLiteral("picTromb"), placeTromb);
    picTromb->setPixmap(ImagesSelection::Trombone(placeTromb.size()));

    struct Critere {
        const char *etiquette, *texte, *valeur, *boutons, *bulleChercher, *bulleAnnuler;
        int top;
    };
    static const Critere criteres[3] = {
        {"Label1", "Topographie sélectionnée", "lblTopographie", "RechercheApprofondieTopographie",
         "Rechercher une topographie", "Annuler la topographie sélectionnée", 180},
        {"Label2", "Action sélectionnée", "lblAction", "RechercheeApprofondieAction", "Rechercher une action",
         "Annuler l'action sélectionnée", 780},
        {"Label3", "Voie d'accès technique sélectionnnée", "lblModeAcces", "RechercheApprofondieVoieAcces",
         "Rechercher une voie d'accès technique", "Annuler la voie d'accès technique sélectionnée", 1380},
    };
    // The row number k is also the criterion number passed to RechercheApprofondie_Click and the
    // index in m_libellesSynthese, so the order of the table above must not change alone.
    for (int k = 0; k < 3; ++k) {
        const Critere &c = criteres[k];
        etiquette(FrameSynthese, QLatin1String(c.etiquette), QString::fromUtf8(c.texte),
                  twips(2640, c.top, 3600, 255));
        auto *valeur =
            etiquette(FrameSynthese, QLatin1String(c.valeur), QString(), twips(2640, c.top + 255, 6450, 285));
        valeur->setFrameShape(QFrame::StyledPanel);
        m_libellesSynthese[k] = valeur;
        QToolButton *chercher = boutonIcone(FrameSynthese, element(c.boutons, 0), ImagesSelection::IconeRecherche(),
                                            QString::fromUtf8(c.bulleChercher), twips(9180, c.top + 210, 375, 345));
        QToolButton *annuler = boutonIcone(FrameSynthese, element(c.boutons, 1), ImagesSelection::IconeEffacer(),
                                           QString::fromUtf8(c.bulleAnnuler), twips(9600, c.top + 210, 375, 345));
        // Index 0 is the button that opens the picker, index 1 the one that erases the choice;
        // RechercheApprofondie_Click tells them apart by this number.
        for (int index = 0; index < 2; ++index) {
            QToolButton *b = index == 0 ? chercher : annuler;
            // A click must take the focus from the entry box, so that the
            // letters typed are read before the picker opens.
            b->setFocusPolicy(Qt::StrongFocus);
            connect(b, &QToolButton::clicked, this,
                    [this, k, index] { m_garde.proteger([&] { RechercheApprofondie_Click(k, index); }); });
        }
    }
    BoutonRechercheSynthese = bouton(FrameSynthese, QStringLiteral("BoutonRechercheSynthese"),
                                     QStringLiteral("&Rechercher"), twips(180, 1380, 2175, 390));
    fpListeSyntheseCCAM = placer(new ListeResultatsCCAM(FrameSynthese, Twips::px(10725), true),
                                 QStringLiteral("fpListeSyntheseCCAM"), twips(45, 2040, 10725, 2820));
    fpListeSyntheseCCAM->creerAucunActe(QStringLiteral("lblAucunActeSynthese"));
    m_picSorted[2] = imageTri(FrameSynthese, QStringLiteral("picSortedSynthese"));
    brancherListe(fpListeSyntheseCCAM, m_picSorted[2]);

    connect(BoutonRechercheSynthese, &QPushButton::clicked, this,
            [this] { m_garde.proteger([&] { BoutonRechercheSynthese_Click(); }); });
    // Our buttons are not pressed by Enter on their own (autoDefault is off).
    FiltreEvenements::installer(BoutonRechercheSynthese, [this](QEvent *event) {
        // False leaves the event to the button's normal handling; only the two Enter keys are
        // taken over here.
        if (event->type() != QEvent::KeyPress)
            return false;
        const int touche = static_cast<QKeyEvent *>(event)->key();
        if (touche != Qt::Key_Return && touche != Qt::Key_Enter)
            return false;
        // Goes through click() and not straight to the handler, so that the key follows the same
        // guarded path as the mouse.
        BoutonRechercheSynthese->click();
        return true;
    });
    FiltreEvenements::installer(txtCodeRechercheSaisi, [this](QEvent *event) {
        switch (event->type()) {
        case QEvent::FocusIn:
            txtCodeRechercheSaisi_GotFocus();
            return false;
        case QEvent::FocusOut: {
            // Losing the focus to another window or to a popup is no leaving.
            const Qt::FocusReason raison = static_cast<QFocusEvent *>(event)->reason();
            if (raison != Qt::ActiveWindowFocusReason && raison != Qt::PopupFocusReason)
                m_garde.proteger([&] { txtCodeRechercheSaisi_LostFocus(); });
            return false;
        }
        case QEvent::KeyPress: {
            const auto *evenement = static_cast<QKeyEvent *>(event);
            const int touche = evenement->key();
            // Shift+Tab may arrive as Backtab or as Tab with the Shift modifier; both are tested
            // before the plain keys are let through.
            if (touche == Qt::Key_Backtab || (touche == Qt::Key_Tab && evenement->modifiers() & Qt::ShiftModifier)) {
                // Back to the control before the display: reached by Shift+Tab,
                // the display would open the entry again, and hold the focus.
                txtCodeRecherche->setFocus(Qt::OtherFocusReason);
                // Starts from the control that has the focus, so the display must have received it
                // on the line before.
                focusNextPrevChild(false);
                return true;
            }
            if (touche != Qt::Key_Return && touche != Qt::Key_Enter)
                return false;
            // Enter starts no search here. Moving the focus makes the box lose it, which runs
            // txtCodeRechercheSaisi_LostFocus and puts the letters in the display; a second Enter,
            // now on the button, searches.
            BoutonRechercheSynthese->setFocus(Qt::TabFocusReason);
            return true;
        }
        default:
            return false;
        }
    });
    // Typed or pasted, every character goes through the same mapping.
    connect(txtCodeRechercheSaisi, &QLineEdit::textEdited, this, [this](const QString &texte) {
        const QString normalise = CodeSynthese::SaisieNormalisee(texte);
        if (normalise == texte)
            return;
        // setText moves the cursor to the end, so its place is read first, for a correction made
        // in the middle of the code. The text may come back shorter: a cursor at 3 in a text cut
        // to 2 characters is put at 2. As textEdited is not emitted by setText, this does not call
        // itself again.
        const int curseur = txtCodeRechercheSaisi->cursorPosition();
        txtCodeRechercheSaisi->setText(normalise);
        txtCodeRechercheSaisi->setCursorPosition(std::min(curseur, int(txtCodeRechercheSaisi->text().size())));
    });
}

// The box opens empty, not with the displayed code. Nothing is lost by that: if it is left empty,
// the display is rebuilt from the labels' tags.
void frmSelectCCAM::txtCodeRecherche_Click()
{
    txtCodeRechercheSaisi->clear();
    // Shown before it is given the focus, since a hidden widget cannot take it at once.
    txtCodeRechercheSaisi->show();
    txtCodeRechercheSaisi->setFocus(Qt::OtherFocusReason);
    picTromb->hide();
}

// Called from the event filter, so before the line edit itself handles the event. The queued call
// waits for the return to the event loop; run directly, its effect would be undone by the
// selection Qt makes afterwards.
void frmSelectCCAM::txtCodeRechercheSaisi_GotFocus()
{
    // After Qt's own focus handling, which selects the whole text on Tab.
    QMetaObject::invokeMethod(
        this,
        [this] {
            txtCodeRechercheSaisi->deselect();
            // False moves the cursor without selecting, so the next letter is added instead of
            // replacing the text.
            txtCodeRechercheSaisi->end(false);
        },
        Qt::QueuedConnection);
}

// Ends the entry: the letters go to the display, which is what the search reads. The labels and
// their tags are not touched, so after typing they may show something other than the display,
// until the next choice.
void frmSelectCCAM::txtCodeRechercheSaisi_LostFocus()
{
    // The search button can cause two calls in a row, one from the focus change and one direct.
    // The first has cleared and hidden the box; without this test the second would find it empty
    // and replace the typed letters by the labels' parts.
    if (txtCodeRechercheSaisi->isHidden())
        return;
    const QString saisie = txtCodeRechercheSaisi->text();
    // Leaving the box without typing keeps the parts the labels still show.
    txtCodeRecherche->setText(SupprimeEspaces(saisie).isEmpty()
                                  ? CodeSynthese::DesTags(tag(m_libellesSynthese[0]), tag(m_libellesSynthese[1]),
                                                          tag(m_libellesSynthese[2]))
                                  : CodeSynthese::DeLaSaisie(saisie));
    txtCodeRechercheSaisi->clear();
    txtCodeRechercheSaisi->hide();
    picTromb->show();
}

// This handler and the two after it pass on the whole displayed text with the tag of their own
// criterion only. The other parts thus come from the display, including letters typed there, and
// not from the other labels.
void frmSelectCCAM::lblTopographie_Change()
{
    txtCodeRecherche->setText(CodeSynthese::AvecTopographie(txtCodeRecherche->text(), tag(m_libellesSynthese[0])));
}

void frmSelectCCAM::lblAction_Change()
{
    txtCodeRecherche->setText(CodeSynthese::AvecAction(txtCodeRecherche->text(), tag(m_libellesSynthese[1])));
}

void frmSelectCCAM::lblModeAcces_Change()
{
    txtCodeRecherche->setText(CodeSynthese::AvecModeAcces(txtCodeRecherche->text(), tag(m_libellesSynthese[2])));
}

// Common end of a picker and of an erase button. The argument choisi is true only when a picker
// was accepted. Erasing a label that is already empty gives neither a change nor a choice, so
// letters typed in the display stay.
void frmSelectCCAM::choisirCritere(int critere, const QString &code, const QString &libelle, bool choisi)
{
    QLabel *etiquette = m_libellesSynthese[critere];
    // The tag first: the change handler reads it.
    etiquette->setProperty("Tag", code);
    // Compared before setText, which would make both texts equal.
    const bool change = etiquette->text() != libelle;
    etiquette->setText(libelle);
    // A label has no change event: run the handler as one would, and after
    // every choice, which must replace letters typed since.
    if (change || choisi) {
        switch (critere) {
        case 0:
            lblTopographie_Change();
            break;
        case 1:
            lblAction_Change();
            break;
        default:
            lblModeAcces_Change();
            break;
        }
    }
    // Emptied in every case, even after a cancelled picker: the acts listed may not answer to the
    // criteria now shown.
    fpListeSyntheseCCAM->Vider();
}

// The current code and label are handed to the picker, then read back after exec() returns,
// whether it was accepted or not. Only the acceptance, kept in choisi, forces the display to be
// updated when the label is unchanged.
void frmSelectCCAM::RechercheApprofondie_Click(int critere, int index)
{
    if (index == 1) {
        // An empty code and an empty label: the change handler then runs with an empty tag,
        // provided the label showed something.
        choisirCritere(critere, QString(), QString(), false);
        return;
    }
    QLabel *etiquette = m_libellesSynthese[critere];
    const QString code = tag(etiquette);
    const QString libelle = etiquette->text();
    bool choisi = false;
    QString nouveauCode, nouveauLibelle;
    switch (critere) {
    case 0: {
        frmSelectTopographie &d = frmSelectTopographie::instance();
        // The dialog comes from instance() and is not built here, so both values are set before
        // each opening instead of counting on what it held.
        d.LetCodeTopographie(code);
        d.LetLibeTopographie(libelle);
        choisi = d.exec() == QDialog::Accepted;
        nouveauCode = d.GetCodeTopographie();
        nouveauLibelle = d.GetLibeTopographie();
        break;
    }
    case 1: {
        frmSelectAction &d = frmSelectAction::instance();
        d.LetCodeAction(code);
        d.LetLibeAction(libelle);
        choisi = d.exec() == QDialog::Accepted;
        nouveauCode = d.GetCodeAction();
        nouveauLibelle = d.GetLibeAction();
        break;
    }
    default: {
        frmSelectModeAcces &d = frmSelectModeAcces::instance();
        d.LetCodeModeAcces(code);
        d.LetLibeModeAcces(libelle);
        choisi = d.exec() == QDialog::Accepted;
        nouveauCode = d.GetCodeModeAcces();
        nouveauLibelle = d.GetLibeModeAcces();
        break;
    }
    }
    choisirCritere(critere, nouveauCode, nouveauLibelle, choisi);
}

// With blnRechercheAuto set, the search is silent: an open entry is not ended and empty criteria
// bring no message. The flag serves for one search, being reset on the last line.
void frmSelectCCAM::BoutonRechercheSynthese_Click()
{
    // Pressed by its shortcut, the button leaves the focus in the entry box:
    // the letters typed there end the entry first, as leaving the box does.
    if (!blnRechercheAuto && !txtCodeRechercheSaisi->isHidden()) {
        BoutonRechercheSynthese->setFocus(Qt::ShortcutFocusReason);
        // Does nothing if the focus change has already ended the entry; needed when the box was
        // open without having the focus, as no loss of focus is then reported.
        txtCodeRechercheSaisi_LostFocus();
    }
    fpListeSyntheseCCAM->Vider();
    // Read from the display and not from the tags, so that typed letters count as much as picked
    // ones.
    const CodeSynthese::Criteres c = CodeSynthese::CriteresDe(txtCodeRecherche->text());
    if (!c.vides())
        Remplir_Liste_CCAM_Synthese(fpListeSyntheseCCAM, gStrPhase, gStrActivite, c.topographie, c.action,
                                    c.modeAcces);
    else if (!blnRechercheAuto)
        Services::messages().afficher(ServiceMessages::Icone::Exclamation, QStringLiteral("Remarque"),
                                      QStringLiteral("Aucun critère de recherche n'a été renseigné..."));
    effacerPanneauSansActe();
    // Last, because both tests above depend on it; the next press of the button is then an
    // ordinary one.
    blnRechercheAuto = false;
}

void frmSelectCCAM::Remplir_Liste_CCAM_Synthese(ListeResultatsCCAM *currentfpList, const QString &strPhase,
                                                const QString &strActivite, const QString &strCrit1,
                                                const QString &strCrit2, const QString &strCrit3)
{
    // Any state other than fully checked passes 0 in place of the practitioner's specialty.
    const int32_t specialite = chkRestrictionSpecialite->checkState() == Qt::Checked ? gSpecialite : 0;
    std::vector<Enregistrement3> actes;
    // Local copies of the const parameters: whatever the engine does to its arguments, the
    // caller's strings and the globals passed as phase and activity keep their values.
    QString topographie = strCrit1, action = strCrit2, modeAcces = strCrit3, phase = strPhase,
            activite = strActivite;
    currentfpList->Vider();
    const int32_t r =
        ccam_K4::RechercheParCode_CCAM_K4(topographie, action, modeAcces, actes, specialite, phase, activite);
    // Three outcomes: negative is an error, reported with the list left empty; 0 is a search
    // without result, signalled in the list; above 0, r goes to ajouterActes with the acts.
    if (r < 0) {
        AfficheErreurCCAM(r, QStringLiteral("RechercheCodeSynthese_CCAM"));
        return;
    }
    ajouterActes(currentfpList, actes, r);
    if (r == 0)
        currentfpList->SignalerAucunActe();
}
