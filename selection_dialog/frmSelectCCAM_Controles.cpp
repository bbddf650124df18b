// Building the dialog's controls in their design state, at their design
// places. Every control's objectName is the name the dialog's code and its
// tests use; an element of a control array is "name(index)".

#include "ArbreCCAM.h"
#include "BoiteLecture.h"
#include "ConstructionControles.h"
#include "FiltreEvenements.h"
#include "Images.h"
#include "ListeResultatsCCAM.h"
#include "RaccourcisModes.h"
#include "Twips.h"
#include "frmSelectCCAM.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTimer>
#include <QToolButton>

#include <memory>


using namespace ConstructionControles;

// Runs once, from the constructor, after the window has taken its design size and before
// DispositionSelection records the layout. Controls are created with their defaults first and
// connected last, so the setChecked calls made while building do not reach the handlers wired
// below. Qt's parent widgets own the controls; the members only point to them. Unless set
// otherwise, Tab follows the order of creation, so moving a construire call also moves its
// controls in the keyboard order.
void frmSelectCCAM::construireControles()
{
    m_contenu = new QWidget(this);
    m_contenu->setObjectName(QStringLiteral("frmSelectCCAM_contenu"));
    // The constructor has already resized the dialog, so these are the design dimensions;
    // resizeEvent stretches the widget afterwards.
    m_contenu->setGeometry(0, 0, width(), height());
    m_contenu->setFont(arial(9));

    auto *label4 = etiquette(m_contenu, QStringLiteral("Label4"), QStringLiteral("Type de recherche"),
                             twips(330, 30, 1935, 255));
    label4->setFont(arial(11.25, true));
    sansCoupure(label4);

    // The index in these arrays is the mode number that optSearch_Click, donnerFocusAuMode and
    // modeCoche use. Each option starts where the previous one ends: 120 + 2850 = 2970, 2970 +
    // 2730 = 5700, 5700 + 2565 = 8265. Changing one width therefore means shifting the options
    // after it.
    static const char *const textesOptions[4] = {"Arborescence", "Lexico", "Pas à pas", "Synthèse du code"};
    static const int gauchesOptions[4] = {120, 2970, 5700, 8265};
    static const int largeursOptions[4] = {2850, 2730, 2565, 2565};
    for (int i = 0; i < 4; ++i) {
        m_optSearch[i] = placer(new QRadioButton(QString::fromUtf8(textesOptions[i]), m_contenu),
                                element("optSearch", i), twips(gauchesOptions[i], 360, largeursOptions[i], 375));
        m_optSearch[i]->setToolTip(RaccourcisModes::bulle(i));
    }
    // No toggled handler is connected yet, so checking option 0 would not set its bold font and
    // colour; the mark is set by hand.
    marquerOptionActive(0);
    m_optSearch[0]->setChecked(true);

    FrameArborescence = cadre(m_contenu, QStringLiteral("FrameArborescence"), twips(45, 645, 10845, 4950));
    treCCAM = placer(new ArbreCCAM(FrameArborescence), QStringLiteral("treCCAM"), twips(45, 180, 10725, 4680));
    treCCAM->setHeaderHidden(true);
    treCCAM->setColumnCount(1);
    // Lets the view measure one row and reuse its height for the others, which holds only while
    // the nodes share the same height.
    treCCAM->setUniformRowHeights(true);
    treCCAM->setSelectionMode(QAbstractItemView::SingleSelection);
    // A chapter opens on a double click and nothing else happens: its first click has emptied
    // strCodeCCAMSelected, and treCCAM_DblClick does nothing without a code.
    treCCAM->setExpandsOnDoubleClick(true);

    construireModesRecherche();
    construireFiltres();
    construirePanneau();
    construireSpecialite();
    brancherSpecialite();
    brancherFavoris();

    auto *cmdAPropos = bouton(m_contenu, QStringLiteral("cmdAPropos"), QStringLiteral("A Propos..."),
                              twips(6780, 7935, 1230, 450));
    cmdAPropos->setFont(arial(9));
    // The index is the argument given to cmdAnnuler_Click: 1 validates, as a double click on an
    // act does, and 0 belongs to the cancel button. Button 1 is also where eventFilter sends the
    // focus from the panel's text boxes.
    m_cmdAnnuler[1] = bouton(m_contenu, element("cmdAnnuler", 1), QStringLiteral("&Sélectionner"),
                             twips(8175, 7935, 1320, 450));
    m_cmdAnnuler[0] = bouton(m_contenu, element("cmdAnnuler", 0), QStringLiteral("&Annuler"),
                             twips(9525, 7935, 1320, 450));
    for (QPushButton *b : m_cmdAnnuler)
        b->setFont(arial(9, true));

    // Wiring. The option buttons and the filters react to changes made from
    // code as well as to the user's (toggled, stateChanged, currentIndexChanged).
    for (int i = 0; i < 4; ++i)
        connect(m_optSearch[i], &QRadioButton::toggled, this, [this, i](bool coche) {
            // A switch emits toggled twice, for the option losing the check and for the one
            // gaining it. Going from mode 0 to mode 2, only option 2 passes this test, so
            // optSearch_Click runs once.
            if (coche)
                m_garde.proteger([&] { optSearch_Click(i); });
        });
    for (int i = 0; i < 4; ++i)
        FiltreEvenements::installer(m_optSearch[i], [this, i](QEvent *event) {
            if (event->type() != QEvent::KeyPress)
                return false;
            switch (static_cast<QKeyEvent *>(event)->key()) {
            case Qt::Key_Left:
            case Qt::Key_Right:
            case Qt::Key_Up:
            case Qt::Key_Down:
                break;
            default:
                return false;
            }
            // An arrow checks the next option, then gives that option the
            // focus: the switch's own focus must come after.
            const int avant = modeCoche();
            // Calling event() directly does not go through the event filters, so this filter is
            // not entered again; returning true afterwards keeps Qt from handling the key twice.
            // The cast is needed because event() is public in QObject but protected in the button
            // classes.
            static_cast<QObject *>(m_optSearch[i])->event(event);
            // With Right pressed on option 0, the mode goes from 0 to 1 and the focus is sent back
            // to DebLexico[0]. An arrow that changes nothing leaves the focus alone, and -1 means
            // that no option is checked.
            if (const int apres = modeCoche(); apres != avant && apres >= 0)
                m_garde.proteger([&] { donnerFocusAuMode(apres); });
            return true;
        });
    // This signal also follows setExpanded called from code, and rendreVisible depends on it: each
    // ancestor it opens loads the level that positionnerSurActe looks for next.
    connect(treCCAM, &QTreeWidget::itemExpanded, this,
            [this](QTreeWidgetItem *n) { m_garde.proteger([&] { treCCAM_Expand(n); }); });
    // itemClicked is the user's left click on a node: never an expansion, a
    // right-button press or a selection made from code.
    connect(treCCAM, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem *n) { m_garde.proteger([&] { treCCAM_NodeClick(n); }); });
    treCCAM->surPression = [this](Qt::MouseButton b, const QPoint &p) { treCCAM_MouseDown(b, p); };
    treCCAM->surDoubleClic = [this] { m_garde.proteger([&] { treCCAM_DblClick(); }); };
    // Shares the click's handler, so a node reached by the keyboard updates strCodeCCAMSelected
    // and the panel too.
    treCCAM->surDeplacementClavier = [this](QTreeWidgetItem *n) { m_garde.proteger([&] { treCCAM_NodeClick(n); }); };
    treCCAM->surEntree = [this](QTreeWidgetItem *n) { m_garde.proteger([&] { treCCAM_Entree(n); }); };
    for (int i = 0; i < 3; ++i)
        connect(m_chkActivite[i], &QCheckBox::stateChanged, this,
                [this, i] { m_garde.proteger([&] { chkActivite_Click(i); }); });
    // Emitted only when the index really changes. After etatDeConception has put it at 0 with
    // signals blocked, Form_Load's setCurrentIndex(0) is silent, while its setCurrentIndex(1) runs
    // the handler with blnFormChargee still false.
    connect(cboPhase, &QComboBox::currentIndexChanged, this, [this] { m_garde.proteger([&] { cboPhase_Click(); }); });
    connect(chkRestrictionSpecialite, &QCheckBox::stateChanged, this,
            [this] { m_garde.proteger([&] { chkRestrictionSpecialite_Click(); }); });
    connect(cmdAPropos, &QPushButton::clicked, this, [this] { m_garde.proteger([&] { cmdAPropos_Click(); }); });
    for (int i = 0; i < 2; ++i)
        connect(m_cmdAnnuler[i], &QPushButton::clicked, this,
                [this, i] { m_garde.proteger([&] { cmdAnnuler_Click(int16_t(i)); }); });
    connect(cmdZoomLibelleLong, &QToolButton::clicked, this, [this] { cmdZoom_Click(txtLibelleLong->toPlainText()); });
    connect(cmdZoomNote, &QToolButton::clicked, this, [this] { cmdZoom_Click(txtNote->toPlainText()); });
    // The dialog's eventFilter recognises these boxes by comparing pointers, so a box must be both
    // installed here and tested there.
    txtLibelleLong->installEventFilter(this);
    txtNote->installEventFilter(this);
    txtCodeRecherche->installEventFilter(this);

    m_contenu->show();
}

void frmSelectCCAM::construireModesRecherche()
{
    // The same rectangle as FrameArborescence, since only one mode frame shows at a time.
    // Form_Load copies the tree frame's current geometry to the others, which keeps them together
    // after a resize.
    const QRect placeModes = twips(45, 645, 10845, 4950);

    construirePasaPas(placeModes);
    construireLexico(placeModes);

    construireSynthese(placeModes);
}

void frmSelectCCAM::construireFiltres()
{
    fraActivite = cadre(m_contenu, QStringLiteral("fraActivite"), twips(30, 5550, 10875, 405));
    etiquette(fraActivite, QStringLiteral("lblActivite"), QStringLiteral("Activité :"), twips(105, 105, 780, 225));
    static const char *const textes[3] = {"actes diagnostiques et  thérapeutiques", "anesthésie",
                                          "circultation extra corporelle (CEC)"};
    // A box is not an activity number: box 0 stands for activities 1, 2 and 3, box 1 for activity
    // 4 and box 2 for activity 5.
    static const char *const bulles[3] = {"Activités 1, 2 et 3 : actes chirurgicaux et médicaux",
                                          "Activité 4 : anesthésie",
                                          "Activité 5 : circulation extracorporelle (CEC)"};
    // Neighbouring boxes are 45 twips apart: 900 + 3480 = 4380 before 4425, and 4425 + 1320 = 5745
    // before 5790.
    static const QRect places[3] = {twips(900, 75, 3480, 270), twips(4425, 75, 1320, 270), twips(5790, 75, 3000, 270)};
    for (int i = 0; i < 3; ++i) {
        m_chkActivite[i] = placer(new QCheckBox(QString::fromUtf8(textes[i]), fraActivite), element("chkActivite", i),
                                  places[i]);
        m_chkActivite[i]->setChecked(true);
        m_chkActivite[i]->setToolTip(QString::fromUtf8(bulles[i]));
        sansCoupure(m_chkActivite[i]);
    }
    etiquette(fraActivite, QStringLiteral("lblPhase"), QStringLiteral("Phase :"), twips(8880, 105, 675, 225));
    cboPhase = placer(new QComboBox(fraActivite), QStringLiteral("cboPhase"), twips(9585, 45, 1200, 315));
    // The index is the phase plus one, because "Toutes" takes index 0: Form_Load's
    // setCurrentIndex(1) selects phase 0. The tooltips below follow the same order and must stay
    // as many as the items.
    cboPhase->addItems({QStringLiteral("Toutes"), QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"),
                        QStringLiteral("3")});
    static const char *const bullesPhases[5] = {"Toutes les phases", "Phase 0 : acte réalisé en une seule phase",
                                                "Phase 1 : première phase du traitement",
                                                "Phase 2 : deuxième phase du traitement",
                                                "Phase 3 : troisième phase du traitement"};
    for (int i = 0; i < 5; ++i)
        cboPhase->setItemData(i, QString::fromUtf8(bullesPhases[i]), Qt::ToolTipRole);
}

void frmSelectCCAM::construireSpecialite()
{
    // Built without a title: on each load, Form_Load either writes the specialty in it or hides
    // the whole frame.
    fraRestrictionSpecialite =
        cadre(m_contenu, QStringLiteral("fraRestrictionSpecialite"), twips(90, 7845, 6495, 570));
    chkRestrictionSpecialite = placer(new QCheckBox(QStringLiteral("Restriction à la spécialité"),
                                                    fraRestrictionSpecialite),
                                      QStringLiteral("chkRestrictionSpecialite"), twips(120, 255, 2475, 270));
    bouton(fraRestrictionSpecialite, QStringLiteral("cmdSearchCCAMParSpecialite"),
           QStringLiteral("Tous les actes de la spécialité"), twips(3630, 180, 2790, 330));
}

void frmSelectCCAM::construirePanneau()
{
    const QPixmap puce = ImagesSelection::Puce();
    // Bullets are placed 60 twips below the top of their label, which centres a height of 135 in
    // one of 255: (255 - 135) / 2 = 60, hence 6150 beside 6090 and 6975 beside 6915.
    auto image = [&](const char *nom, int left, int top) {
        auto *img = etiquette(m_contenu, QLatin1String(nom), QString(), twips(left, top, 135, 135));
        img->setPixmap(puce);
        img->setAlignment(Qt::AlignCenter);
        return img;
    };
    auto texte = [&](const char *nom, const char *caption, int left, int top, int width) {
        return etiquette(m_contenu, QLatin1String(nom), QString::fromUtf8(caption), twips(left, top, width, 255));
    };
    auto boiteTexte = [&](const char *nom, const QRect &place) {
        auto *boite = placer(new BoiteLecture(m_contenu), QLatin1String(nom), place);
        boite->setFont(arial(9));
        // A click still sends the focus on to "&Sélectionner"; Tab and Shift+Tab
        // pass the boxes by, or they would skip the controls after them and
        // bring Shift+Tab back to "&Sélectionner" for ever.
        boite->setFocusPolicy(Qt::ClickFocus);
        return boite;
    };

    imgLibelleLong = image("imgLibelleLong", 165, 6150);
    lblLibelleLong = texte("lblLibelleLong", "Libellé long :", 375, 6090, 1080);
    cmdZoomLibelleLong = boutonIcone(m_contenu, QStringLiteral("cmdZoomLibelleLong"), ImagesSelection::IconeZoom(),
                                     QString(), twips(1470, 6030, 300, 285));
    txtLibelleLong = boiteTexte("txtLibelleLong", twips(165, 6330, 10620, 540));

    imgType = image("imgType", 1860, 6150);
    lblType = texte("lblType", "Type :", 2055, 6090, 600);
    // Labels created with an empty caption receive the act's values; etatDeConception clears those
    // and leaves the fixed captions alone.
    lblLibelleType = texte("lblLibelleType", "", 2685, 6090, 1860);

    ImgPrixU = image("ImgPrixU", 4590, 6150);
    LblPrix = texte("LblPrix", "Prix de l'acte :", 4800, 6090, 1320);
    LblLibellePrix = texte("LblLibellePrix", "", 6135, 6090, 2100);

    ImgRegroupement = image("ImgRegroupement", 8265, 6150);
    LblRegroupement = texte("LblRegroupement", "Regroupement :", 8460, 6090, 1440);
    LblLibelleRegroupement = texte("LblLibelleRegroupement", "", 9915, 6090, 1050);

    imgNote = image("imgNote", 180, 6975);
    lblNote = texte("lblNote", "Note :", 375, 6915, 510);
    cmdZoomNote = boutonIcone(m_contenu, QStringLiteral("cmdZoomNote"), ImagesSelection::IconeZoom(), QString(),
                              twips(900, 6855, 300, 285));
    txtNote = boiteTexte("txtNote", twips(180, 7140, 10620, 570));

    // Comes last because the members must be assigned before they are listed. A child hidden
    // explicitly stays hidden when the dialog is shown.
    for (QWidget *w : widgetsDuPanneau())
        w->hide();
}

// Called at the start of each Form_Load, because the one shared dialog still holds what the
// previous showing left. Form_Load then applies the host's settings on top, so this must run
// before them.
void frmSelectCCAM::etatDeConception()
{
    // What a freshly loaded window shows, without running any handler.
    std::vector<std::unique_ptr<QSignalBlocker>> silence;
    // The blockers live until the vector is destroyed at the end of the method; changes made later
    // by Form_Load emit normally.
    auto bloquer = [&](QObject *o) { silence.push_back(std::make_unique<QSignalBlocker>(o)); };
    // A wired control changed below belongs in this list. If mode 2 were left checked and the
    // options were not blocked, checking option 0 would run optSearch_Click(0) in the middle of
    // the reset.
    for (QObject *o : std::initializer_list<QObject *>{m_optSearch[0], m_optSearch[1], m_optSearch[2],
                                                       m_optSearch[3], m_chkActivite[0], m_chkActivite[1],
                                                       m_chkActivite[2], cboPhase, chkRestrictionSpecialite, Deb,
                                                       DebLexico[0], DebLexico[1], DebLexico[2], treCCAM})
        bloquer(o);

    // Option 0 comes first: checking it unchecks the others, whereas Qt ignores setChecked(false)
    // on the checked button of an exclusive group.
    for (int i = 0; i < 4; ++i)
        m_optSearch[i]->setChecked(i == 0);
    marquerOptionActive(0);

    // The tree is emptied by the loading, just before it is rebuilt.

    fraActivite->setEnabled(true);
    // Together with the enabled frame, undoes the restriction that an earlier load with gUseSrt at
    // 1 put on the filters.
    for (QCheckBox *c : m_chkActivite)
        c->setChecked(true);
    cboPhase->setCurrentIndex(0);
    fraRestrictionSpecialite->setTitle(QString());
    // Needed after a load that hid the frame: when gTypeSpecialite is 1, Form_Load sets the title
    // but does not show the frame itself.
    fraRestrictionSpecialite->show();
    chkRestrictionSpecialite->setChecked(false);

    Deb->clear();
    // Stopped before the interval changes, because setInterval on a running timer restarts it,
    // here with no delay.
    Timer_CCAM->stop();
    Timer_CCAM->setInterval(0);
    for (int i = 0; i < 3; ++i) {
        // Empties the typed text only; the entries in the drop-down list remain.
        DebLexico[i]->clearEditText();
    }
    for (ListeResultatsCCAM *liste : {fpListeCCAMPasaPAS, fpListeLexicoCCAM, fpListeSyntheseCCAM})
        liste->EtatDeConception();
    // Indexed by mode number. A flag left from the previous showing would refer to search terms
    // that have just been erased.
    for (bool &perime : m_perime)
        perime = false;
    m_specialiteLue = false;
    // Swapping with an empty vector releases the memory, which clear() would keep. The list goes
    // together with its flag, as the host may give another specialty at the next showing.
    std::vector<ModeleResultatsCCAM::Acte>().swap(m_actesSpecialite);
    for (QLabel *image : m_picSorted)
        image->hide();
    txtCodeRecherche->setText(QStringLiteral("- - - -"));
    txtCodeRechercheSaisi->clear();
    // choisirModeAuClavier tests isHidden() to tell whether a code is being typed, so hiding the
    // box also ends that state.
    txtCodeRechercheSaisi->hide();
    picTromb->show();
    for (QLabel *libelle : m_libellesSynthese) {
        libelle->clear();
        libelle->setProperty("Tag", QString());
    }

    for (QWidget *w : widgetsDuPanneau())
        w->hide();
    txtLibelleLong->clear();
    txtNote->clear();
    lblLibelleType->clear();
    LblLibellePrix->clear();
    LblLibelleRegroupement->clear();
    placerGroupeNote(false);
}
