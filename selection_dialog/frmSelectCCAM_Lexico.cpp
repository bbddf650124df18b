// "Lexico": the acts that match up to three terms, asked of the engine in one
// call when the user presses "&Rechercher".

#include "AccesMoteurCCAM.h"
#include "ConstructionControles.h"
#include "FiltreEvenements.h"
#include "HistoriqueTermes.h"
#include "ListeResultatsCCAM.h"
#include "ModuleCCAM.h"
#include "Services.h"
#include "frmSelectCCAM.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

using namespace ConstructionControles;
using namespace ModuleCCAM;

// Builds the frame, the three editable term boxes, the button and the result list, then wires
// them. The list and its sort picture must exist before brancherListe, whose connections capture
// both pointers. Slot 1 of m_picSorted belongs to this mode; slot 0 is the one used by the
// step-by-step list.
void frmSelectCCAM::construireLexico(const QRect &place)
{
    FrameLexico = cadre(m_contenu, QStringLiteral("FrameLexico"), place);
    etiquette(FrameLexico, QStringLiteral("LabelLexico1"), QStringLiteral("Termes à rechercher :"),
              twips(120, 270, 1875, 255));
    for (int i = 0; i < 3; ++i) {
        DebLexico[i] = placer(new QComboBox(FrameLexico), QStringLiteral("DebLexico%1").arg(i + 1),
                              twips(GauchesTermesLexico[i], 210, 2295, 330));
        DebLexico[i]->setEditable(true);
        // Keeps Qt from adding typed text to the items itself: terms go to HistoriqueTermes from
        // the search click instead, and only when the user started the search.
        DebLexico[i]->setInsertPolicy(QComboBox::NoInsert);
        DebLexico[i]->setFont(arial(9));
        HistoriqueTermes::preparer(DebLexico[i]);
    }
    BoutonRechercheLexico = bouton(FrameLexico, QStringLiteral("BoutonRechercheLexico"), QStringLiteral("&Rechercher"),
                                   twips(9285, 180, 1440, 390));
    fpListeLexicoCCAM = placer(new ListeResultatsCCAM(FrameLexico, Twips::px(10725), false),
                               QStringLiteral("fpListeLexicoCCAM"), twips(45, 660, 10725, 4200));
    fpListeLexicoCCAM->creerAucunActe(QStringLiteral("lblAucunActeLexico"));
    m_picSorted[1] = imageTri(FrameLexico, QStringLiteral("picSortedLexico"));

    connect(BoutonRechercheLexico, &QPushButton::clicked, this, [this] { m_garde.proteger([&] { BoutonRechercheLexico_Click(); }); });
    // Our buttons are not pressed by Enter on their own (autoDefault is off).
    FiltreEvenements::installer(BoutonRechercheLexico, [this](QEvent *event) {
        if (event->type() != QEvent::KeyPress)
            return false;
        const int touche = static_cast<QKeyEvent *>(event)->key();
        if (touche != Qt::Key_Return && touche != Qt::Key_Enter)
            return false;
        // Goes through the clicked signal, so Enter takes the same guarded path as the mouse.
        BoutonRechercheLexico->click();
        return true;
    });
    brancherListe(fpListeLexicoCCAM, m_picSorted[1]);
    for (int i = 0; i < 3; ++i) {
        // The combo box has the focus and hands keys to its line edit; a key
        // sent to the line edit itself is caught there.
        const auto filtre = [this, i](QEvent *event) {
            if (event->type() == QEvent::FocusIn) {
                DebLexico_GotFocus(i);
                // The event is let through: the box still needs Qt's own focus handling, and the
                // queued call in DebLexico_GotFocus counts on running after it.
                return false;
            }
            if (event->type() == QEvent::KeyPress) {
                const auto *touche = static_cast<QKeyEvent *>(event);
                // Alt+Down opens the history, as F4 and the arrow do.
                if (touche->modifiers() & Qt::AltModifier)
                    return false;
                return DebLexico_KeyPress(i, touche->key());
            }
            return false;
        };
        FiltreEvenements::installer(DebLexico[i], filtre);
        FiltreEvenements::installer(DebLexico[i]->lineEdit(), filtre);
    }
}

// Leaves the caret at the end of the term with nothing selected, so typing extends the term
// instead of replacing it.
void frmSelectCCAM::DebLexico_GotFocus(int index)
{
    // After Qt's own focus handling, which selects the whole text on Tab.
    QMetaObject::invokeMethod(
        this,
        [this, index] {
            QLineEdit *edition = DebLexico[index]->lineEdit();
            if (edition->text().isEmpty())
                return;
            edition->deselect();
            edition->end(false);
        },
        Qt::QueuedConnection);
}

// Returns true for the keys it handles; the others stay with the box. Enter walks from box 0 to 1,
// to 2, then to the button, whose own filter clicks on Enter: from the first box, the fourth press
// runs the search.
bool frmSelectCCAM::DebLexico_KeyPress(int index, int touche)
{
    if (touche == Qt::Key_Down) {
        m_garde.proteger([&] { versPremiereLigne(fpListeLexicoCCAM); });
        // Taken even when the list is empty and versPremiereLigne does nothing, so a plain Down
        // does not step through the box's items.
        return true;
    }
    if (touche != Qt::Key_Return && touche != Qt::Key_Enter)
        return false;
    // The search starts only from the button.
    if (index < 2)
        DebLexico[index + 1]->setFocus(Qt::TabFocusReason);
    else
        BoutonRechercheLexico->setFocus(Qt::TabFocusReason);
    return true;
}

// Runs for the button and for rafraichirSiPerime, which sets blnRechercheAuto just before calling.
// That flag keeps a re-run out of the history and silences the remark about missing terms.
void frmSelectCCAM::BoutonRechercheLexico_Click()
{
    // Emptied before the terms are looked at, so a search with three blank boxes also removes the
    // previous rows.
    fpListeLexicoCCAM->Vider();
    QString termes[3];
    for (int i = 0; i < 3; ++i)
        termes[i] = DebLexico[i]->currentText().trimmed();
    // One term in any box is enough, and the others go to the engine empty. Since the terms are
    // trimmed, a box holding only spaces counts as blank.
    if (!termes[0].isEmpty() || !termes[1].isEmpty() || !termes[2].isEmpty()) {
        // What the user searched, not the re-runs of a filter click.
        if (!blnRechercheAuto)
            for (int i = 0; i < 3; ++i)
                HistoriqueTermes::retenir(DebLexico[i], termes[i]);
        Remplir_Liste_CCAM_Lexico(fpListeLexicoCCAM, gStrPhase, gStrActivite, termes[0], termes[1], termes[2]);
    } else if (!blnRechercheAuto)
        Services::messages().afficher(ServiceMessages::Icone::Exclamation, QStringLiteral("Remarque"),
                                      QStringLiteral("Aucun critère de recherche n'a été renseigné..."));
    // Reached on both paths, so the next press of the button counts as the user's own again.
    blnRechercheAuto = false;
}

void frmSelectCCAM::Remplir_Liste_CCAM_Lexico(ListeResultatsCCAM *currentfpList, const QString &strPhase,
                                              const QString &strActivite, const QString &strCrit1,
                                              const QString &strCrit2, const QString &strCrit3)
{
    const int32_t specialite = chkRestrictionSpecialite->checkState() == Qt::Checked ? gSpecialite : 0;
    std::vector<Enregistrement3> actes;
    // The engine call is given local copies, so nothing it does to its arguments can reach
    // gStrPhase or gStrActivite, which arrive here by reference.
    QString terme1 = strCrit1, terme2 = strCrit2, terme3 = strCrit3, phase = strPhase, activite = strActivite;
    currentfpList->Vider();
    const int32_t r =
        ccam_K4::RechercheCodeLexico_CCAM_K4(terme1, terme2, terme3, actes, specialite, phase, activite);
    // A negative result is an error code, otherwise it is the number of acts. After an error the
    // list stays empty without the "no act" notice, which is kept for a search that succeeded with
    // 0.
    if (r < 0) {
        AfficheErreurCCAM(r, QStringLiteral("RechercheCodeLexico_CCAM"));
        return;
    }
    // Must come before ajouterActes, which adds rows in the order of the vector and stops at the
    // smaller of r and its size.
    reordonnerLexico(actes, r);
    ajouterActes(currentfpList, actes, r);
    if (r == 0)
        currentfpList->SignalerAucunActe();
}
