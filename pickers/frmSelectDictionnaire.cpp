/*
 * Runs the modal picker: the constructor builds the widgets once, and each showing reloads the
 * tree and looks for the preset code. Code and label live in two members that serve both as preset
 * and as result, so callers set them before exec() and read them after it. Loading and the two
 * buttons run through the guard, which keeps an AutomationError until exec() can throw it again. A
 * flag marks selections made from code, so that they do not count as a user's choice.
 */
#include "frmSelectDictionnaire.h"

#include "MenuTexteFrancais.h"
#include "ImagesSelecteur.h"
#include "MiseEnPage.h"
#include "Twips.h"
#include "RemplissageArbre.h"
#include "Services.h"
#include "frmZoom.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

const auto rectTwips = Twips::rect;

// The layout helper reads the height through m_d, so m_d must stay declared before m_disposition
// in the class.
frmSelectDictionnaire::frmSelectDictionnaire(const DescriptionDictionnaire &description)
    : QDialog(nullptr), m_d(description), m_disposition(QSize(Twips::px(8610), Twips::px(m_d.hauteurClient)))
{
    setObjectName(QLatin1String(m_d.nomDialogue));
    setWindowTitle(QString::fromUtf8(m_d.titre));
    setMinimumSize(m_disposition.conception());
    resize(m_disposition.conception());
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    setModal(true);
    setFont(MiseEnPage::policeArial());
    // The widgets must exist before they are registered with the layout helper below.
    construire();
    m_disposition.ajouter(m_arbre, DispositionExtensible::Etire);
    if (m_d.groupeCommentaire) {
        for (QWidget *w : std::initializer_list<QWidget *>{imgCommentaire, lblCommentaire, cmdZoomCommentaire})
            m_disposition.ajouter(w, DispositionExtensible::Descend);
        m_disposition.ajouter(txtCommentaire, DispositionExtensible::DescendElargi);
    }
    for (QPushButton *b : m_cmdOK)
        m_disposition.ajouter(b, DispositionExtensible::Descend);
    MenuTexteFrancais::installerDans(this);
}

void frmSelectDictionnaire::construire()
{
    auto *consigne = new QLabel(QString::fromUtf8(m_d.consigne), this);
    consigne->setObjectName(QStringLiteral("Label1"));
    consigne->move(Twips::px(750), Twips::px(150));
    consigne->adjustSize();

    m_arbre = new QTreeWidget(this);
    m_arbre->setObjectName(QLatin1String(m_d.nomArbre));
    m_arbre->setGeometry(rectTwips(30, 600, 8550, 4695));
    m_arbre->setHeaderHidden(true);
    m_arbre->setColumnCount(1);
    m_arbre->setSelectionMode(QAbstractItemView::SingleSelection);
    m_arbre->setUniformRowHeights(true);

    if (m_d.groupeCommentaire) {
        imgCommentaire = new QLabel(this);
        imgCommentaire->setObjectName(QStringLiteral("imgCommentaire"));
        imgCommentaire->setGeometry(rectTwips(120, 5610, 135, 135));
        imgCommentaire->setAlignment(Qt::AlignCenter);
        imgCommentaire->setPixmap(ImagesSelecteur::Puce());
        lblCommentaire = new QLabel(QStringLiteral("Commentaire :"), this);
        lblCommentaire->setObjectName(QStringLiteral("lblCommentaire"));
        lblCommentaire->move(Twips::px(315), Twips::px(5550));
        lblCommentaire->adjustSize();
        cmdZoomCommentaire = new QToolButton(this);
        cmdZoomCommentaire->setObjectName(QStringLiteral("cmdZoomCommentaire"));
        cmdZoomCommentaire->setGeometry(rectTwips(1605, 5490, 300, 285));
        cmdZoomCommentaire->setIcon(ImagesSelecteur::IconeZoom());
        txtCommentaire = new QPlainTextEdit(this);
        txtCommentaire->setObjectName(QStringLiteral("txtCommentaire"));
        txtCommentaire->setGeometry(rectTwips(120, 5775, 8430, 810));
        txtCommentaire->setReadOnly(true);
        txtCommentaire->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        txtCommentaire->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // Needs all four widgets of the group, so it comes after the last one is created.
        afficherGroupeCommentaire(false);
        connect(cmdZoomCommentaire, &QToolButton::clicked, this, [this] { cmdZoomCommentaire_Click(); });
    }

    static const char *const textes[2] = {"&OK", "&Annuler"};
    static const int gauches[2] = {2295, 30};
    // Index 0 is "&OK" and index 1 "&Annuler", the values cmdOK_Click tests. "&Annuler" stands on
    // the left: it ends at 30 + 2235 = 2265 twips, 30 before "&OK".
    for (int i = 0; i < 2; ++i) {
        m_cmdOK[i] = new QPushButton(QLatin1String(textes[i]), this);
        m_cmdOK[i]->setObjectName(QStringLiteral("cmdOK(%1)").arg(i));
        m_cmdOK[i]->setGeometry(rectTwips(gauches[i], m_d.hautBoutons, 2235, 450));
        // An exception must not travel through Qt's signal dispatch, so the guard catches it here
        // and exec() throws it later.
        connect(m_cmdOK[i], &QPushButton::clicked, this, [this, i] { m_garde.proteger([&] { cmdOK_Click(i); }); });
    }
    // Enter in the tree validates the node.
    m_cmdOK[0]->setDefault(true);
    setTabOrder(m_arbre, m_cmdOK[0]);
    setTabOrder(m_cmdOK[0], m_cmdOK[1]);

    // The user's click, and the selection moved with the keyboard; never a
    // selection made from code.
    connect(m_arbre, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *n) { NodeClick(n); });
    // A mouse click that changes the selection reaches NodeClick through both signals; the second
    // call just shows the same comment again. An emptied selection is ignored.
    connect(m_arbre, &QTreeWidget::itemSelectionChanged, this, [this] {
        if (!m_selectionParCode && !m_arbre->selectedItems().isEmpty())
            NodeClick(m_arbre->selectedItems().constFirst());
    });
}

void frmSelectDictionnaire::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    m_disposition.appliquer(size());
}

int frmSelectDictionnaire::exec()
{
    const int r = QDialog::exec();
    if (m_garde.erreur()) {
        // Copied before the guard forgets it, since the throw needs the error after the guard has
        // been reset for the next showing.
        const AutomationError erreur = *m_garde.erreur();
        m_garde.oublier();
        throw erreur;
    }
    return r;
}

void frmSelectDictionnaire::setVisible(bool visible)
{
    // Showing a closed dialog loads it, before the window appears.
    if (visible && !isVisible()) {
        // Drops an error left from an earlier showing, so that exec() reports only what happened
        // in this one. A call on a dialog already visible skips the reload and keeps the tree as
        // it is.
        m_garde.oublier();
        m_garde.proteger([this] { Form_Load(); });
    }
    QDialog::setVisible(visible);
}

// Hides the comment group, refills the tree, then applies the preset. A preset that matches no
// node leaves the tree without a selection.
void frmSelectDictionnaire::Form_Load()
{
    afficherGroupeCommentaire(false);
    // Clearing and filling can emit selection changes, which must not reach NodeClick.
    m_selectionParCode = true;
    RemplirArbreDictionnaire(m_arbre, m_d);
    // No node current: otherwise Qt makes the first one current on the focus,
    // unselected, and the first Down goes to the second.
    m_arbre->setCurrentItem(nullptr);
    m_selectionParCode = false;
    m_arbre->setFocus();

    if (m_code.isEmpty()) {
        // Only the comment of the first node is shown; the node is not selected, so "&OK" does
        // nothing until the user picks one.
        if (m_d.commentairePremierNoeud && m_arbre->topLevelItemCount() > 0)
            NodeClick(m_arbre->topLevelItem(0));
        return;
    }
    if (QTreeWidgetItem *node = noeudDuPreset())
        reveler(node);
}

// A key match anywhere in the tree wins over an action match, because the first pass ends before
// the second begins. If several nodes share the action, the first in tree order is taken.
QTreeWidgetItem *frmSelectDictionnaire::noeudDuPreset() const
{
    // The iterator walks the nodes in the order the filling added them.
    for (QTreeWidgetItemIterator it(m_arbre); *it; ++it)
        if ((*it)->data(0, RolesNoeud::Cle).toString() == m_code)
            return *it;
    // The caller presets the action it was handed back, which is no key.
    if (m_d.presetParAction)
        for (QTreeWidgetItemIterator it(m_arbre); *it; ++it)
            if ((*it)->data(0, RolesNoeud::ActionARendre).toString() == m_code)
                return *it;
    return nullptr;
}

// Opens the ancestors, then selects the node and scrolls to it. As the flag is set, NodeClick does
// not run and the comment group stays hidden until the user clicks or moves the selection.
void frmSelectDictionnaire::reveler(QTreeWidgetItem *node)
{
    m_selectionParCode = true;
    for (QTreeWidgetItem *p = node->parent(); p; p = p->parent())
        p->setExpanded(true);
    m_arbre->setCurrentItem(node);
    node->setSelected(true);
    m_arbre->scrollToItem(node);
    m_selectionParCode = false;
}

void frmSelectDictionnaire::afficherGroupeCommentaire(bool visible)
{
    // Without the group these four pointers are null.
    if (!m_d.groupeCommentaire)
        return;
    for (QWidget *w : std::initializer_list<QWidget *>{imgCommentaire, lblCommentaire, cmdZoomCommentaire,
                                                       txtCommentaire})
        w->setVisible(visible);
}

// Shows the node's comment; an empty one hides the whole group, label and zoom button included.
void frmSelectDictionnaire::NodeClick(QTreeWidgetItem *node)
{
    if (!m_d.groupeCommentaire || !node)
        return;
    const QString commentaire = node->data(0, RolesNoeud::Tag).toString();
    txtCommentaire->setPlainText(commentaire);
    afficherGroupeCommentaire(!commentaire.isEmpty());
}

void frmSelectDictionnaire::cmdZoomCommentaire_Click()
{
    // The zoom window is a shared instance, so its text is set before each showing.
    frmZoom::instance().InitTexte(txtCommentaire->toPlainText().trimmed());
    frmZoom::instance().exec();
}

// Sets code and label, then closes the dialog; the returns before accept() under "&OK" leave it
// open for another choice.
void frmSelectDictionnaire::cmdOK_Click(int index)
{
    if (index == 1) {
        m_code.clear();
        m_libelle.clear();
        QDialog::reject();
        return;
    }
    const QList<QTreeWidgetItem *> selection = m_arbre->selectedItems();
    if (selection.isEmpty())
        return;
    const QTreeWidgetItem *node = selection.constFirst();
    const QString cle = node->data(0, RolesNoeud::Cle).toString();
    m_libelle = node->text(0);

    switch (m_d.code) {
    case DescriptionDictionnaire::CodeRendu::Cle:
        m_code = cle;
        break;
    case DescriptionDictionnaire::CodeRendu::PremierCaractereCle:
        // A key "AB" gives "A"; the label still names the full node.
        m_code = cle.left(1);
        break;
    case DescriptionDictionnaire::CodeRendu::ActionARendre: {
        m_code = cle;
        QString action;
        // The action stored in the node is empty both when its query failed and when there is
        // none; asking the engine again tells the two apart.
        const int32_t r = ccam_K4::ActionARendre_CCAM_K4(m_code, action);
        if (r < 0) {
            AfficheErreurCCAM(r, QStringLiteral("ActionARendre_CCAM"));
            m_code.clear();
            m_libelle.clear();
            return;
        }
        // A node without an action cannot be chosen: the user is told, and the preset is lost
        // along with the label.
        if (action.isEmpty()) {
            Services::messages().afficher(ServiceMessages::Icone::Exclamation, QStringLiteral("Remarque"),
                                          QStringLiteral("Impossible de sélectionner cette action..."));
            m_code.clear();
            m_libelle.clear();
            return;
        }
        m_code = action;
        break;
    }
    }
    QDialog::accept();
}
