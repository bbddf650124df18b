// "Pas à pas": the acts whose label begins with the text typed, asked of the
// engine a page at a time while the user reaches the end of the list.

#include "AccesMoteurCCAM.h"
#include "ConstructionControles.h"
#include "FiltreEvenements.h"
#include "Images.h"
#include "ListeResultatsCCAM.h"
#include "ModuleCCAM.h"
#include "PointeurOccupe.h"
#include "frmSelectCCAM.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

#include <algorithm>

using namespace ConstructionControles;
using namespace ModuleCCAM;

namespace {
constexpr int32_t TaillePage = 9;
constexpr int RegardAvant = 8;
constexpr int IntervalleSondage = 200; // ms
} // namespace

void frmSelectCCAM::construirePasaPas(const QRect &place)
{
    FramePasaPas = cadre(m_contenu, QStringLiteral("FramePasaPas"), place);
    etiquette(FramePasaPas, QStringLiteral("Label_choix2"), QStringLiteral("Saisir le début du nom de l'acte CCAM"),
              twips(120, 270, 3495, 255));
    Deb = placer(new QLineEdit(FramePasaPas), QStringLiteral("Deb"), twips(3660, 210, 5805, 330));
    Deb->setFont(arial(9));
    auto *cmdEraseDeb = boutonIcone(FramePasaPas, QStringLiteral("cmdEraseDeb"), ImagesSelection::IconeEffacer(),
                                    QStringLiteral("Annule le champ de recherche"), twips(9540, 195, 360, 360));
    fpListeCCAMPasaPAS = placer(new ListeResultatsCCAM(FramePasaPas, Twips::px(10725), false),
                                QStringLiteral("fpListeCCAMPasaPAS"), twips(45, 660, 10725, 4200));
    fpListeCCAMPasaPAS->creerAucunActe(QStringLiteral("lblAucunActePasaPas"));
    m_picSorted[0] = imageTri(FramePasaPas, QStringLiteral("picSortedPasaPas"));
    Timer_CCAM = new QTimer(FramePasaPas);
    Timer_CCAM->setObjectName(QStringLiteral("Timer_CCAM"));

    connect(Deb, &QLineEdit::textChanged, this, [this] { m_garde.proteger([&] { Deb_Change(); }); });
    connect(cmdEraseDeb, &QToolButton::clicked, this, [this] { m_garde.proteger([&] { cmdEraseDeb_Click(); }); });
    connect(Timer_CCAM, &QTimer::timeout, this, [this] { m_garde.proteger([&] { Timer_CCAM_Timer(); }); });
    brancherListe(fpListeCCAMPasaPAS, m_picSorted[0]);
    FiltreEvenements::installer(Deb, [this](QEvent *event) {
        if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent *>(event)->key() != Qt::Key_Down)
            return false;
        m_garde.proteger([&] { versPremiereLigne(fpListeCCAMPasaPAS); });
        return true;
    });
    // End goes to the last act of the search, not of the pages read so far.
    FiltreEvenements::installer(fpListeCCAMPasaPAS, [this](QEvent *event) {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto *touche = static_cast<QKeyEvent *>(event);
        const Qt::KeyboardModifiers mods = touche->modifiers() & ~Qt::KeypadModifier;
        if (touche->key() != Qt::Key_End || (mods != Qt::NoModifier && mods != Qt::ControlModifier))
            return false;
        m_garde.proteger([&] { fpListeCCAMPasaPAS_Fin(); });
        return true;
    });
}

void frmSelectCCAM::fpListeCCAMPasaPAS_Fin()
{
    {
        PointeurOccupe pointeur;
        // Until a page brings nothing (or an error, reported by the filler).
        while (!Deb->text().isEmpty() && !m_positionPasaPas.isEmpty()) {
            const int avant = fpListeCCAMPasaPAS->ListCount();
            const QString depuis = m_positionPasaPas;
            QString cle = MajusculeSansAccent(Deb->text());
            QString posit = depuis;
            Remplir_Liste_CCAM_Pas_A_Pas(fpListeCCAMPasaPAS, gStrPhase, gStrActivite, cle, posit);
            if (fpListeCCAMPasaPAS->ListCount() == avant || m_positionPasaPas == depuis)
                break;
        }
    }
    const int derniere = fpListeCCAMPasaPAS->ListCount() - 1;
    if (derniere < 0)
        return;
    fpListeCCAMPasaPAS->setListIndex(derniere);
    fpListeCCAMPasaPAS->scrollToBottom();
    fpListe_Click(fpListeCCAMPasaPAS, m_picSorted[0]);
}

void frmSelectCCAM::Deb_Change()
{
    const QString texte = Deb->text();
    if (!texte.isEmpty()) {
        remettreTitreRecherche();
        QString cle = MajusculeSansAccent(texte);
        QString posit;
        Remplir_Liste_CCAM_Pas_A_Pas(fpListeCCAMPasaPAS, gStrPhase, gStrActivite, cle, posit);
    } else {
        // The timer keeps its state: with an empty box it asks nothing.
        listerActesHabituels();
    }
    effacerPanneauSansActe();
}

void frmSelectCCAM::reglerTimer(int intervalle)
{
    // An interval of 0 would fire at every turn of the event loop.
    if (intervalle == 0) {
        Timer_CCAM->stop();
        Timer_CCAM->setInterval(0);
    } else {
        Timer_CCAM->start(intervalle);
    }
}

void frmSelectCCAM::Remplir_Liste_CCAM_Pas_A_Pas(ListeResultatsCCAM *currentfpList, const QString &strPhase,
                                                 const QString &strActivite, QString &cle, QString &Posit)
{
    const int32_t specialite = chkRestrictionSpecialite->checkState() == Qt::Checked ? gSpecialite : 0;
    std::vector<Enregistrement3> actes;
    QString phase = strPhase, activite = strActivite;
    int32_t r;
    if (Posit.isEmpty()) {
        reglerTimer(IntervalleSondage);
        currentfpList->Vider();
        m_positionPasaPas.clear();
        QString depuisLeDebut;
        r = ccam_K4::RechercheCodeParPas_CCAM_K4(cle, actes, specialite, phase, activite, depuisLeDebut, TaillePage);
    } else {
        r = ccam_K4::RechercheCodeParPas_CCAM_K4(cle, actes, specialite, phase, activite, Posit, TaillePage);
    }
    if (r < 0) {
        // Stopped before the box: its own event loop must not run the timer.
        reglerTimer(0);
        AfficheErreurCCAM(r, QStringLiteral("RechercheCodeParPas_CCAM"));
        return;
    }
    if (r == 0) {
        reglerTimer(0);
        // A new search found nothing (a next page that adds nothing says nothing).
        if (Posit.isEmpty())
            currentfpList->SignalerAucunActe();
        return;
    }
    ajouterActes(currentfpList, actes, r);
    // The engine's order, whatever order the list shows.
    m_positionPasaPas = actes[size_t(std::min<int32_t>(r, int32_t(actes.size())) - 1)].Texte2;
}

bool frmSelectCCAM::pageSuivanteAttendue() const
{
    const int lignes = fpListeCCAMPasaPAS->ListCount();
    if (lignes == 0 || Deb->text().isEmpty() || m_positionPasaPas.isEmpty())
        return false;
    // The end of the list is in view: at least 8 rows, or all the rows shown.
    const int vues = std::max(RegardAvant, fpListeCCAMPasaPAS->LignesVisibles());
    return fpListeCCAMPasaPAS->TopIndex() + vues >= lignes;
}

void frmSelectCCAM::Timer_CCAM_Timer()
{
    // A closed dialog no longer has the engine's connection.
    if (!isVisible()) {
        reglerTimer(0);
        return;
    }
    if (!pageSuivanteAttendue())
        return;
    QString cle = MajusculeSansAccent(Deb->text());
    QString posit = m_positionPasaPas;
    Remplir_Liste_CCAM_Pas_A_Pas(fpListeCCAMPasaPAS, gStrPhase, gStrActivite, cle, posit);
}

void frmSelectCCAM::cmdEraseDeb_Click()
{
    Deb->setText(QString());
    Deb->setFocus();
}
