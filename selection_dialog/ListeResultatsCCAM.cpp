/*
 * Shows acts in a tree view over one model and turns mouse and keyboard events into Click and
 * DblClick. AjouterLigne and AjouterLignes both end in AjouterActes, which hands the model the
 * order from ordre() so that new rows land in their sorted place; setSorted and setColSorted
 * change that order and call trier(). A header click differs from a row click only by
 * m_colonneSousSouris, set for the length of the emit, so a slot must read MouseOverColHeader()
 * during the call.
 */
#include "ListeResultatsCCAM.h"

#include "DelegueLibelleAligne.h"
#include "EtiquetteAucunActe.h"

#include "ModuleCCAM.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>

#include <algorithm>

namespace {
ModeleResultatsCCAM::Acte acte(const QString &texteLigne)
{
    // Splits at the first Tab only; a later one stays in the code.
    const qsizetype tab = texteLigne.indexOf(QLatin1Char('\t'));
    if (tab < 0)
        return {texteLigne, QString()};
    return {texteLigne.left(tab), texteLigne.mid(tab + 1)};
}
} // namespace

QString ListeResultatsCCAM::TitreLibelle() { return QStringLiteral("Les actes CCAM de la base de référence"); }
QString ListeResultatsCCAM::TitreCode() { return QStringLiteral("Code CCAM"); }

ListeResultatsCCAM::ListeResultatsCCAM(QWidget *parent, int largeur, bool arretTabulation) : QTreeView(parent), m_modele(new ModeleResultatsCCAM(this)),
      m_largeurConception(largeur), m_libelleConception((largeur - 20) * 1130 / 1418)
{
    m_modele->setTitre(ColonneLibelle, TitreLibelle());
    m_modele->setTitre(ColonneCode, TitreCode());
    setModel(m_modele);
    setItemDelegateForColumn(ColonneLibelle, new DelegueLibelleAligne(m_modele, this));
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setFocusPolicy(arretTabulation ? Qt::StrongFocus : Qt::ClickFocus);

    QHeaderView *entete = header();
    entete->setSectionsMovable(false);
    entete->setSectionResizeMode(QHeaderView::Fixed);
    entete->setStretchLastSection(false);
    // Clicks are ours: Qt's sorting would sort at once and by its own order.
    entete->setSectionsClickable(true);
    entete->setSortIndicatorShown(false);
    entete->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    const int utile = largeur - 20; // room for the frame and the scroll bar
    entete->resizeSection(ColonneLibelle, m_libelleConception);
    // The code column takes the remainder, so rounding loses no pixel: a width of 1438 leaves
    // 1418, shared as 1130 and 288.
    entete->resizeSection(ColonneCode, utile - utile * 1130 / 1418);
    connect(entete, &QHeaderView::sectionClicked, this, &ListeResultatsCCAM::enTete_Click);

    connect(this, &QAbstractItemView::clicked, this, [this] { emit Click(); });
    // A double click also raises activated: connecting both would validate twice.
    connect(this, &QAbstractItemView::activated, this, [this] { emit DblClick(); });
}

// Sorting is active only when the mode and at least one column state are both set. If both columns
// have a state, the code column wins. The direction comes from that column's state, not from
// m_ordre.
ModeleResultatsCCAM::Ordre ListeResultatsCCAM::ordre() const
{
    ModeleResultatsCCAM::Ordre o;
    o.actif = m_ordre != NonTrie && (m_etats[ColonneLibelle] != NonTrie || m_etats[ColonneCode] != NonTrie);
    o.colonne = m_etats[ColonneCode] != NonTrie ? ColonneCode : ColonneLibelle;
    o.decroissant = m_etats[o.colonne] == Decroissant;
    return o;
}

int ListeResultatsCCAM::AjouterLigne(const QString &texteLigne)
{
    std::vector<ModeleResultatsCCAM::Acte> une;
    une.push_back(acte(texteLigne));
    AjouterActes(std::move(une));
    return m_newIndex;
}

void ListeResultatsCCAM::AjouterLignes(const QStringList &textesLignes)
{
    std::vector<ModeleResultatsCCAM::Acte> actes;
    actes.reserve(size_t(textesLignes.size()));
    for (const QString &texte : textesLignes)
        actes.push_back(acte(texte));
    AjouterActes(std::move(actes));
}

void ListeResultatsCCAM::AjouterActes(std::vector<ModeleResultatsCCAM::Acte> &&actes)
{
    // An empty batch changes nothing: the message stays shown and NewIndex keeps its value.
    if (actes.empty())
        return;
    if (m_aucunActe)
        m_aucunActe->hide();
    m_newIndex = m_modele->ajouter(std::move(actes), ordre());
}

void ListeResultatsCCAM::Vider()
{
    if (m_aucunActe)
        m_aucunActe->hide();
    m_modele->vider();
    m_newIndex = -1;
}

void ListeResultatsCCAM::creerAucunActe(const QString &nom)
{
    // The label is a child of the viewport, which deletes it.
    if (!m_aucunActe)
        m_aucunActe = new EtiquetteAucunActe(this, nom);
}

void ListeResultatsCCAM::SignalerAucunActe()
{
    // Does nothing before creerAucunActe, or while the list holds rows.
    if (m_aucunActe && ListCount() == 0)
        m_aucunActe->show();
}

void ListeResultatsCCAM::EtatDeConception()
{
    Vider();
    m_ordre = NonTrie;
    m_etats[ColonneLibelle] = m_etats[ColonneCode] = NonTrie;
    m_colonneSousSouris = -1;
    setTitreColonne(ColonneLibelle, TitreLibelle());
    setTitreColonne(ColonneCode, TitreCode());
    scrollToTop();
}

QString ListeResultatsCCAM::TexteCellule(int ligne, int colonne) const
{
    if (ligne < 0 || ligne >= m_modele->nombre())
        return {};
    if (colonne == ColonneLibelle)
        return m_modele->libelle(ligne);
    return colonne == ColonneCode ? m_modele->code(ligne) : QString();
}

Qt::Alignment ListeResultatsCCAM::AlignementCellule(int ligne, int colonne) const
{
    const QModelIndex cellule = m_modele->index(ligne, colonne);
    return cellule.isValid() ? Qt::Alignment(cellule.data(Qt::TextAlignmentRole).toInt()) : Qt::Alignment();
}

int ListeResultatsCCAM::ListIndex() const
{
    // Reads the selection, not the current row, which can exist without being selected. A selected
    // row gives one index per column, all with the same row number.
    const QModelIndexList choisies = selectionModel()->selectedIndexes();
    return choisies.isEmpty() ? -1 : choisies.first().row();
}

void ListeResultatsCCAM::setListIndex(int ligne)
{
    const QModelIndex cellule = m_modele->index(ligne, ColonneLibelle);
    if (cellule.isValid()) {
        setCurrentIndex(cellule);
        return;
    }
    // Clearing the selection leaves the current row in place, so it is dropped separately.
    clearSelection();
    setCurrentIndex(QModelIndex());
}

int ListeResultatsCCAM::SelectionnerCode(const QString &code)
{
    const int ligne = m_modele->ligneDuCode(code);
    setListIndex(ligne);
    if (ligne >= 0)
        scrollTo(m_modele->index(ligne, ColonneLibelle));
    return ligne;
}

int ListeResultatsCCAM::TopIndex() const
{
    const QModelIndex haut = indexAt(QPoint(1, 1));
    if (!haut.isValid())
        return -1;
    // Scrolled by pixels, the top row may be cut: the first whole one counts.
    const int ligne = haut.row();
    // If row 4 starts at y = -6 it is cut and 5 is returned; when the cut row is the last one, it
    // is returned itself.
    return visualRect(haut).top() < 0 && ligne + 1 < m_modele->nombre() ? ligne + 1 : ligne;
}

int ListeResultatsCCAM::LignesVisibles() const
{
    const QModelIndex premiere = m_modele->index(0, ColonneLibelle);
    if (!premiere.isValid())
        return 0;
    // Row heights are uniform, so the first row stands for all. The integer division drops a
    // partial row: 205 pixels at 20 each give 10.
    const int hauteur = visualRect(premiere).height();
    return hauteur > 0 ? viewport()->height() / hauteur : 0;
}

void ListeResultatsCCAM::setSorted(int ordre)
{
    m_ordre = ordre;
    trier();
}

int ListeResultatsCCAM::ColSorted(int colonne) const
{
    // The check also guards m_etats, which has two entries only.
    return colonne == ColonneLibelle || colonne == ColonneCode ? m_etats[colonne] : NonTrie;
}

void ListeResultatsCCAM::setColSorted(int colonne, int etat)
{
    if (colonne != ColonneLibelle && colonne != ColonneCode)
        return;
    m_etats[colonne] = etat;
    // Going back to NonTrie only records the state; the rows stay where they are.
    if (etat != NonTrie)
        trier();
}

void ListeResultatsCCAM::trier()
{
    const ModeleResultatsCCAM::Ordre o = ordre();
    if (!o.actif || m_modele->nombre() < 2)
        return;
    // The current row follows through the persistent indexes; it is chosen
    // again, as a sort always left it.
    m_modele->trier(o);
    if (currentIndex().isValid())
        setCurrentIndex(currentIndex());
}

int ListeResultatsCCAM::GaucheCellule(int colonne) const
{
    // The section's position is relative to the header and follows horizontal scrolling; adding
    // the header's left edge gives list coordinates.
    return header()->geometry().left() + header()->sectionViewportPosition(colonne);
}

QString ListeResultatsCCAM::TitreColonne(int colonne) const { return m_modele->titre(colonne); }

void ListeResultatsCCAM::setTitreColonne(int colonne, const QString &titre) { m_modele->setTitre(colonne, titre); }

void ListeResultatsCCAM::enTete_Click(int colonne)
{
    // Set before the emit and reset after it: a slot run later through a queued connection would
    // read -1.
    m_colonneSousSouris = colonne;
    emit Click();
    m_colonneSousSouris = -1;
}

void ListeResultatsCCAM::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Validates as a double click does; the dialog must not see the key too.
        if (currentIndex().isValid())
            emit DblClick();
        event->accept();
        return;
    }
    // Rows are compared around Qt's handling, so a key that moves nothing, such as Up on the first
    // row, raises no Click. With no current row the number is -1, so arriving on row 0 counts as a
    // move.
    const QPersistentModelIndex avantTouche = currentIndex();
    QTreeView::keyPressEvent(event);
    if (currentIndex().isValid() && currentIndex().row() != avantTouche.row())
        emit Click();
}

void ListeResultatsCCAM::resizeEvent(QResizeEvent *event)
{
    QTreeView::resizeEvent(event);
    // Computed from the design widths, not from the current section, so that repeated resizes do
    // not add up. A list 60 pixels wider gives the label 60 more; a narrower one keeps the design
    // width.
    header()->resizeSection(ColonneLibelle, m_libelleConception + std::max(0, width() - m_largeurConception));
}

void ListeResultatsCCAM::focusInEvent(QFocusEvent *event)
{
    QTreeView::focusInEvent(event);
    // Reached by the keyboard, Qt makes the first row current without
    // choosing it: the first Down would then skip it and Enter choose nothing.
    if (!selectionModel()->hasSelection() && currentIndex().isValid())
        setCurrentIndex(QModelIndex());
}

void ListeResultatsCCAM::keyboardSearch(const QString &search)
{
    if (search.isEmpty() || m_modele->nombre() == 0)
        return;
    // Keys typed within Qt's keyboard interval extend the text; after a longer pause, or at the
    // first key, a new text begins.
    const bool suite = m_frappe.isValid() && m_frappe.elapsed() < QApplication::keyboardInputInterval();
    m_frappe.start();
    m_recherche = suite ? m_recherche + search : search;
    const QString cherche = ModuleCCAM::MajusculeSansAccent(m_recherche);

    // A longer text may still match the current row; a new one looks further.
    const int n = m_modele->nombre();
    const int courante = currentIndex().isValid() ? currentIndex().row() : -1;
    // The modulo below wraps past the end. With 3 rows and row 2 current, a new text tries rows 0,
    // 1, then 2, whereas a continued one starts at 2. Without a match the current row stays.
    const int depart = suite && courante >= 0 ? courante : courante + 1;
    for (int k = 0; k < n; ++k) {
        const int ligne = (depart + k) % n;
        if (m_modele->plie(ligne).startsWith(cherche)) {
            const QModelIndex cellule = m_modele->index(ligne, ColonneLibelle);
            setCurrentIndex(cellule);
            scrollTo(cellule);
            return;
        }
    }
}
