/*
 * Builds a window that hosts one ctlCCAM_K4 control and drives it by name: properties go through
 * Qt's property system, methods through the control's dispatch ids. Each method call is a round
 * trip: appeler() pushes the editors into the control, invokes the method, shows the outcome, then
 * reads the control back into the table and the editors. The control therefore holds the reference
 * state, and text typed in an editor counts only once it is pushed. Two static name lists size and
 * fill the table and the buttons, so their strings must match the control's own names.
 */
#include "FenetreDemo.h"

#include "Services.h"
#include "ctlCCAM_K4.h"

#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

#include <limits>

namespace {

QSpinBox *entier(QWidget *parent, const char *nom)
{
    auto *boite = new QSpinBox(parent);
    boite->setObjectName(QString::fromLatin1(nom));
    // QSpinBox defaults to 0..99 and setValue() clamps silently: without this, a control value of
    // 120 would display as 99 and be pushed back as 99 at the next call.
    boite->setRange(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    return boite;
}

// The parent owns the returned editor. `nom` becomes the object name, which lets findChild() reach
// the editor from outside the class.
QLineEdit *texte(QWidget *parent, const char *nom, const QString &indication = QString())
{
    auto *ligne = new QLineEdit(parent);
    ligne->setObjectName(QString::fromLatin1(nom));
    ligne->setPlaceholderText(indication);
    return ligne;
}

void signalerErreur(const QString &methode, const QString &texte)
{
    // The two-argument arg() substitutes both texts in one pass, so a "%2" inside the method name
    // would be left as it is.
    Services::messages().afficher(ServiceMessages::Icone::Critique, QStringLiteral("Erreur d'automation"),
                                  QStringLiteral("%1 : %2").arg(methode, texte));
}

} // namespace

// The list index is also the table row: the constructor writes the name in column 0 and
// controleVersAffichage() the value in column 1, so CheminSESAMIni is row 0 and GrilleTarifaire
// row 13. The group title spells out the count, so it must change along with this list.
const QStringList &FenetreDemo::Proprietes()
{
    static const QStringList noms = {
        QStringLiteral("CheminSESAMIni"), QStringLiteral("UseSrt"), QStringLiteral("SpecialitePraticien"),
        QStringLiteral("CodeCCAMSelected"), QStringLiteral("LibelleLongCodeCCAM"),
        QStringLiteral("LibelleCourtCodeCCAM"), QStringLiteral("DateReference"), QStringLiteral("Modificateurs"),
        QStringLiteral("ModificateursActivite1"), QStringLiteral("ModificateursActivite4"),
        QStringLiteral("ModificateursActivite5"), QStringLiteral("PrixBaseCCAM"), QStringLiteral("RegroupementCCAM"),
        QStringLiteral("GrilleTarifaire"),
    };
    return noms;
}

// Each name becomes a button's caption, the end of its object name and the key given to IdDeNom().
// A misspelt entry still compiles and only shows up as an error when its button is clicked.
const QStringList &FenetreDemo::Methodes()
{
    static const QStringList noms = {
        QStringLiteral("Start"), QStringLiteral("GetLibelleCodeCCAM"), QStringLiteral("GetLPrixCodeCCAM"),
        QStringLiteral("GetModificateursCompletCCAM"), QStringLiteral("GetModificateursActeCCAM"),
        QStringLiteral("GetCodeRegroupementActeCCAM"), QStringLiteral("GetLibelleLongCodeCCAM"),
        QStringLiteral("GetListeCompatibilitesActeCCAM"), QStringLiteral("GetLPrixAvecModificateurCodeCCAM"),
    };
    return noms;
}

FenetreDemo::FenetreDemo(const QString &cheminIni, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("FenetreDemo"));
    setWindowTitle(QStringLiteral("Démonstration du sélecteur d'actes CCAM"));

    // The control itself: it has no child and shows only its background.
    auto *cadreControle = new QGroupBox(QStringLiteral("Contrôle ctlCCAM_K4"), this);
    m_controle = new ctlCCAM_K4(cadreControle);
    m_controle->setObjectName(QStringLiteral("ctlCCAM_K41"));
    m_controle->setMinimumSize(96, 32);
    m_controle->setAutoFillBackground(true);
    auto *dispositionControle = new QVBoxLayout(cadreControle);
    dispositionControle->addWidget(m_controle);

    auto *cadreParametres = new QGroupBox(QStringLiteral("Propriétés données par l'hôte"), this);
    auto *formulaire = new QFormLayout(cadreParametres);
    m_cheminIni = texte(cadreParametres, "CheminSESAMIni", QStringLiteral("chemin du fichier SESAM.ini"));
    m_cheminIni->setText(cheminIni);
    auto *parcourir = new QPushButton(QStringLiteral("Parcourir..."), cadreParametres);
    parcourir->setObjectName(QStringLiteral("cmdParcourir"));
    connect(parcourir, &QPushButton::clicked, this, [this] {
        const QString choisi = QFileDialog::getOpenFileName(this, QStringLiteral("Fichier SESAM.ini"),
                                                            m_cheminIni->text(),
                                                            QStringLiteral("Configuration (*.ini);;Tous (*)"));
        // A cancelled dialog returns an empty string, and the path already entered is then kept. A
        // chosen path changes only the editor; the control receives it at the next appeler().
        if (!choisi.isEmpty())
            m_cheminIni->setText(choisi);
    });
    auto *ligneIni = new QHBoxLayout;
    ligneIni->addWidget(m_cheminIni, 1);
    ligneIni->addWidget(parcourir);
    formulaire->addRow(QStringLiteral("CheminSESAMIni"), ligneIni);
    m_useSrt = entier(cadreParametres, "UseSrt");
    m_useSrt->setToolTip(QStringLiteral("1 : seuls les actes SRT peuvent être choisis"));
    formulaire->addRow(QStringLiteral("UseSrt"), m_useSrt);
    m_specialite = entier(cadreParametres, "SpecialitePraticien");
    m_specialite->setValue(SpecialiteParDefaut);
    formulaire->addRow(QStringLiteral("SpecialitePraticien"), m_specialite);
    m_dateReference = texte(cadreParametres, "DateReference", QStringLiteral("AAAAMMJJ (vide : aujourd'hui)"));
    formulaire->addRow(QStringLiteral("DateReference"), m_dateReference);
    m_grille = texte(cadreParametres, "GrilleTarifaire", QStringLiteral("code de la grille tarifaire"));
    m_grille->setText(GrilleParDefaut());
    formulaire->addRow(QStringLiteral("GrilleTarifaire"), m_grille);
    m_code = texte(cadreParametres, "CodeCCAMSelected", QStringLiteral("code de l'acte"));
    formulaire->addRow(QStringLiteral("CodeCCAMSelected"), m_code);
    m_modificateurs = texte(cadreParametres, "Modificateurs", QStringLiteral("lettres des modificateurs à tarifer"));
    formulaire->addRow(QStringLiteral("Modificateurs"), m_modificateurs);

    auto *cadreMethodes = new QGroupBox(QStringLiteral("Méthodes"), this);
    auto *grilleBoutons = new QGridLayout(cadreMethodes);
    for (int i = 0; i < Methodes().size(); ++i) {
        const QString methode = Methodes().at(i);
        auto *bouton = new QPushButton(methode, cadreMethodes);
        bouton->setObjectName(QStringLiteral("cmd") + methode);
        // `methode` is captured by value because it is local to the loop body and would be gone by
        // the time of a click.
        connect(bouton, &QPushButton::clicked, this, [this, methode] { appeler(methode); });
        // Three buttons per row, filled left to right: index 4 lands in row 1, column 1.
        grilleBoutons->addWidget(bouton, i / 3, i % 3);
    }

    auto *cadreResultat = new QGroupBox(QStringLiteral("Résultat de la dernière méthode"), this);
    m_resultat = new QPlainTextEdit(cadreResultat);
    m_resultat->setObjectName(QStringLiteral("txtResultat"));
    m_resultat->setReadOnly(true);
    m_resultat->setMaximumHeight(70);
    auto *dispositionResultat = new QVBoxLayout(cadreResultat);
    dispositionResultat->addWidget(m_resultat);

    auto *cadreProprietes = new QGroupBox(QStringLiteral("Les 14 propriétés du contrôle"), this);
    m_proprietes = new QTableWidget(int(Proprietes().size()), 2, cadreProprietes);
    m_proprietes->setObjectName(QStringLiteral("tblProprietes"));
    m_proprietes->setHorizontalHeaderLabels({QStringLiteral("Propriété"), QStringLiteral("Valeur")});
    m_proprietes->verticalHeader()->hide();
    m_proprietes->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    m_proprietes->horizontalHeader()->setStretchLastSection(true);
    // The table is a view of the control; text typed into a cell would never be pushed back.
    m_proprietes->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_proprietes->setWordWrap(false);
    for (int i = 0; i < Proprietes().size(); ++i)
        m_proprietes->setItem(i, 0, new QTableWidgetItem(Proprietes().at(i)));
    auto *dispositionProprietes = new QVBoxLayout(cadreProprietes);
    dispositionProprietes->addWidget(m_proprietes);

    auto *gauche = new QVBoxLayout;
    gauche->addWidget(cadreControle);
    gauche->addWidget(cadreParametres);
    gauche->addWidget(cadreMethodes);
    gauche->addStretch(1);
    auto *droite = new QVBoxLayout;
    droite->addWidget(cadreResultat);
    droite->addWidget(cadreProprietes, 1);
    auto *disposition = new QHBoxLayout(this);
    disposition->addLayout(gauche);
    disposition->addLayout(droite, 1);

    // Push before reading back: in the reverse order the control's initial values would overwrite
    // the defaults set above, including the path received in `cheminIni`.
    editeursVersControle();
    controleVersAffichage();
    resize(1100, 640);
}

// Reads the control itself, so text still waiting in an editor is not seen. An unknown name gives
// an invalid QVariant.
QVariant FenetreDemo::propriete(const char *nom) const
{
    return m_controle->property(nom);
}

// `propriete` must be a name the control declares, since Qt would otherwise attach a new dynamic
// property to it. The refresh is essential: without it the editors would keep the old value and
// the next appeler() would push it over the new one. It also replaces any text typed but not yet
// pushed.
void FenetreDemo::definir(const char *propriete, const QVariant &valeur)
{
    m_controle->setProperty(propriete, valeur);
    controleVersAffichage();
}

// Covers the seven properties that have an editor; the other seven are only displayed. All are
// written at each call, changed or not, so the control's setters must tolerate receiving the same
// value again.
void FenetreDemo::editeursVersControle()
{
    m_controle->setProperty("CheminSESAMIni", m_cheminIni->text());
    m_controle->setProperty("UseSrt", m_useSrt->value());
    m_controle->setProperty("SpecialitePraticien", m_specialite->value());
    m_controle->setProperty("DateReference", m_dateReference->text());
    m_controle->setProperty("GrilleTarifaire", m_grille->text());
    m_controle->setProperty("CodeCCAMSelected", m_code->text());
    m_controle->setProperty("Modificateurs", m_modificateurs->text());
}

void FenetreDemo::controleVersAffichage()
{
    for (int i = 0; i < Proprietes().size(); ++i) {
        // The temporary byte array lives until the end of the full expression, long enough for
        // property() to use its pointer.
        const QVariant valeur = m_controle->property(Proprietes().at(i).toLatin1().constData());
        // setItem() takes ownership and deletes the cell's previous item, so repeated refreshes do
        // not pile up.
        m_proprietes->setItem(i, 1, new QTableWidgetItem(valeur.toString()));
    }
    // The control writes CodeCCAMSelected and Modificateurs back (Start): the
    // editors follow, so the next call starts from what the control holds.
    m_cheminIni->setText(m_controle->property("CheminSESAMIni").toString());
    m_useSrt->setValue(m_controle->property("UseSrt").toInt());
    m_specialite->setValue(m_controle->property("SpecialitePraticien").toInt());
    m_dateReference->setText(m_controle->property("DateReference").toString());
    m_grille->setText(m_controle->property("GrilleTarifaire").toString());
    m_code->setText(m_controle->property("CodeCCAMSelected").toString());
    m_modificateurs->setText(m_controle->property("Modificateurs").toString());
}

// Returns true when the control reports success, even if the method returns nothing or an empty
// text; an unknown name or a dispatch error gives false.
bool FenetreDemo::appeler(const QString &methode)
{
    editeursVersControle();
    // Through the dispatch table, as an automation host calls: an error comes
    // back as a value, never as an exception through Qt's calls.
    const int32_t id = ctlCCAM_K4::IdDeNom(methode);
    QString affiche;
    bool reussi = false;
    if (id == ctlCCAM_K4::DispidInconnu) {
        affiche = QStringLiteral("(méthode introuvable)");
        signalerErreur(methode, QStringLiteral("le contrôle n'offre pas cette méthode"));
    } else {
        // Only the id is passed, so the properties pushed above are the only input this window
        // gives the call.
        const ctlCCAM_K4::ResultatDispatch resultat = m_controle->Invoquer(id);
        reussi = resultat.ok;
        if (!resultat.ok) {
            affiche = QStringLiteral("(erreur d'automation n°%1)").arg(resultat.codeErreur);
            signalerErreur(methode, QStringLiteral("erreur n°%1, %2").arg(resultat.codeErreur).arg(resultat.texteErreur));
        } else if (!resultat.valeur.isValid()) {
            // An invalid QVariant means no return value at all, which is kept distinct from a
            // valid but empty text, shown below as such.
            affiche = QStringLiteral("(%1 ne renvoie rien : voir les propriétés)").arg(methode);
        } else {
            const QString texte = resultat.valeur.toString();
            affiche = texte.isEmpty() ? QStringLiteral("« » (texte vide)") : QStringLiteral("« %1 »").arg(texte);
        }
    }
    // Joined with + rather than arg(), so a percent sign in a result is left alone. A method X
    // returning "12" reads: X : « 12 ».
    m_resultat->setPlainText(methode + QStringLiteral(" : ") + affiche);
    // Done after failures too, since a call may have changed properties before it stopped.
    controleVersAffichage();
    return reussi;
}
