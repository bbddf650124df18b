#include "ListeResultatsCCAM.h"

#include "ModuleCCAM.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>

#include <algorithm>

// A row: its label folded once, since sorting and type-ahead compare it
// many times; the centring and the tooltip are answered, not stored per row.
class ListeResultatsCCAM::Ligne : public QTreeWidgetItem {
public:
    Ligne(const QString &libelle, const QString &code)
        : QTreeWidgetItem(QStringList{libelle, code}), plie(ModuleCCAM::MajusculeSansAccent(libelle)), code(code)
    {
    }

    QVariant data(int colonne, int role) const override
    {
        // A third of the labels are wider than their column.
        if (role == Qt::ToolTipRole)
            return text(ColonneLibelle);
        if (role == Qt::TextAlignmentRole && colonne == ColonneCode)
            return int(Qt::AlignCenter);
        return QTreeWidgetItem::data(colonne, role);
    }

    const QString plie;
    const QString code;
};

namespace {
const ListeResultatsCCAM::Ligne *ligne(const QTreeWidgetItem *item)
{
    return static_cast<const ListeResultatsCCAM::Ligne *>(item);
}
} // namespace

QString ListeResultatsCCAM::TitreLibelle() { return QStringLiteral("Les actes CCAM de la base de référence"); }
QString ListeResultatsCCAM::TitreCode() { return QStringLiteral("Code CCAM"); }

ListeResultatsCCAM::ListeResultatsCCAM(QWidget *parent, int largeur, bool arretTabulation) : QTreeWidget(parent)
{
    setColumnCount(2);
    setHeaderLabels({TitreLibelle(), TitreCode()});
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
    entete->resizeSection(ColonneLibelle, utile * 1130 / 1418);
    entete->resizeSection(ColonneCode, utile - utile * 1130 / 1418);
    connect(entete, &QHeaderView::sectionClicked, this, &ListeResultatsCCAM::enTete_Click);

    connect(this, &QTreeWidget::itemClicked, this, [this] { emit Click(); });
    // A double click also raises activated: connecting both would validate twice.
    connect(this, &QAbstractItemView::activated, this, [this] { emit DblClick(); });
}

ListeResultatsCCAM::Ligne *ListeResultatsCCAM::nouvelleLigne(const QString &texteLigne) const
{
    const qsizetype tab = texteLigne.indexOf(QLatin1Char('\t'));
    if (tab < 0)
        return new Ligne(texteLigne, QString());
    return new Ligne(texteLigne.left(tab), texteLigne.mid(tab + 1));
}

bool ListeResultatsCCAM::avant(const QTreeWidgetItem *a, const QTreeWidgetItem *b) const
{
    const int colonne = m_etats[ColonneCode] != NonTrie ? ColonneCode : ColonneLibelle;
    const bool decroissant = m_etats[colonne] == Decroissant;
    if (decroissant)
        std::swap(a, b);
    const Ligne *la = ligne(a), *lb = ligne(b);
    if (colonne == ColonneCode) {
        if (const int c = la->code.compare(lb->code); c != 0)
            return c < 0;
        return la->plie < lb->plie;
    }
    if (const int c = la->plie.compare(lb->plie); c != 0)
        return c < 0;
    return la->code < lb->code;
}

bool ListeResultatsCCAM::triActif() const
{
    return m_ordre != NonTrie && (m_etats[ColonneLibelle] != NonTrie || m_etats[ColonneCode] != NonTrie);
}

int ListeResultatsCCAM::placeTriee(const QTreeWidgetItem *ligne) const
{
    // After the rows that do not come after it: equal rows keep their arrival order.
    int bas = 0, haut = topLevelItemCount();
    while (bas < haut) {
        const int milieu = (bas + haut) / 2;
        if (avant(ligne, topLevelItem(milieu)))
            haut = milieu;
        else
            bas = milieu + 1;
    }
    return bas;
}

int ListeResultatsCCAM::AjouterLigne(const QString &texteLigne)
{
    Ligne *ligne = nouvelleLigne(texteLigne);
    const int place = triActif() ? placeTriee(ligne) : topLevelItemCount();
    insertTopLevelItem(place, ligne);
    m_newIndex = place;
    return place;
}

void ListeResultatsCCAM::AjouterLignes(const QStringList &textesLignes)
{
    if (textesLignes.isEmpty())
        return;
    QList<QTreeWidgetItem *> lignes;
    lignes.reserve(textesLignes.size());
    for (const QString &texte : textesLignes)
        lignes.append(nouvelleLigne(texte));
    QTreeWidgetItem *derniere = lignes.last();
    if (triActif()) {
        // Merged with the rows already shown, in one model update.
        QList<QTreeWidgetItem *> presentes = invisibleRootItem()->takeChildren();
        const auto ordre = [this](const QTreeWidgetItem *a, const QTreeWidgetItem *b) { return avant(a, b); };
        std::stable_sort(lignes.begin(), lignes.end(), ordre);
        QList<QTreeWidgetItem *> toutes;
        toutes.reserve(presentes.size() + lignes.size());
        std::merge(presentes.begin(), presentes.end(), lignes.begin(), lignes.end(), std::back_inserter(toutes),
                   ordre);
        addTopLevelItems(toutes);
    } else {
        addTopLevelItems(lignes);
    }
    m_newIndex = indexOfTopLevelItem(derniere);
}

void ListeResultatsCCAM::Vider()
{
    clear();
    m_newIndex = -1;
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
    const QTreeWidgetItem *item = topLevelItem(ligne);
    return item ? item->text(colonne) : QString();
}

Qt::Alignment ListeResultatsCCAM::AlignementCellule(int ligne, int colonne) const
{
    const QTreeWidgetItem *item = topLevelItem(ligne);
    return item ? Qt::Alignment(item->textAlignment(colonne)) : Qt::Alignment();
}

int ListeResultatsCCAM::ListIndex() const
{
    const QList<QTreeWidgetItem *> choisies = selectedItems();
    return choisies.isEmpty() ? -1 : indexOfTopLevelItem(choisies.first());
}

void ListeResultatsCCAM::setListIndex(int ligne)
{
    if (QTreeWidgetItem *item = topLevelItem(ligne)) {
        setCurrentItem(item);
        return;
    }
    clearSelection();
    setCurrentItem(nullptr);
}

int ListeResultatsCCAM::TopIndex() const
{
    QTreeWidgetItem *haut = itemAt(QPoint(1, 1));
    if (!haut)
        return -1;
    // Scrolled by pixels, the top row may be cut: the first whole one counts.
    const int ligne = indexOfTopLevelItem(haut);
    return visualItemRect(haut).top() < 0 && ligne + 1 < topLevelItemCount() ? ligne + 1 : ligne;
}

int ListeResultatsCCAM::LignesVisibles() const
{
    const QTreeWidgetItem *premiere = topLevelItem(0);
    if (!premiere)
        return 0;
    const int hauteur = visualItemRect(premiere).height();
    return hauteur > 0 ? viewport()->height() / hauteur : 0;
}

void ListeResultatsCCAM::setSorted(int ordre)
{
    m_ordre = ordre;
    trier();
}

int ListeResultatsCCAM::ColSorted(int colonne) const
{
    return colonne == ColonneLibelle || colonne == ColonneCode ? m_etats[colonne] : NonTrie;
}

void ListeResultatsCCAM::setColSorted(int colonne, int etat)
{
    if (colonne != ColonneLibelle && colonne != ColonneCode)
        return;
    m_etats[colonne] = etat;
    if (etat != NonTrie)
        trier();
}

void ListeResultatsCCAM::trier()
{
    if (!triActif() || topLevelItemCount() < 2)
        return;
    QTreeWidgetItem *courante = currentItem();
    QList<QTreeWidgetItem *> lignes = invisibleRootItem()->takeChildren();
    std::stable_sort(lignes.begin(), lignes.end(),
                     [this](const QTreeWidgetItem *a, const QTreeWidgetItem *b) { return avant(a, b); });
    addTopLevelItems(lignes);
    if (courante)
        setCurrentItem(courante);
}

int ListeResultatsCCAM::GaucheCellule(int colonne) const
{
    return header()->geometry().left() + header()->sectionViewportPosition(colonne);
}

QString ListeResultatsCCAM::TitreColonne(int colonne) const { return headerItem()->text(colonne); }

void ListeResultatsCCAM::setTitreColonne(int colonne, const QString &titre) { headerItem()->setText(colonne, titre); }

void ListeResultatsCCAM::enTete_Click(int colonne)
{
    m_colonneSousSouris = colonne;
    emit Click();
    m_colonneSousSouris = -1;
}

void ListeResultatsCCAM::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Validates as a double click does; the dialog must not see the key too.
        if (currentItem())
            emit DblClick();
        event->accept();
        return;
    }
    const QTreeWidgetItem *avantTouche = currentItem();
    QTreeWidget::keyPressEvent(event);
    if (currentItem() && currentItem() != avantTouche)
        emit Click();
}

void ListeResultatsCCAM::focusInEvent(QFocusEvent *event)
{
    QTreeWidget::focusInEvent(event);
    // Reached by the keyboard, Qt makes the first row current without
    // choosing it: the first Down would then skip it and Enter choose nothing.
    if (selectedItems().isEmpty() && currentItem())
        setCurrentItem(nullptr);
}

void ListeResultatsCCAM::keyboardSearch(const QString &search)
{
    if (search.isEmpty() || topLevelItemCount() == 0)
        return;
    const bool suite = m_frappe.isValid() && m_frappe.elapsed() < QApplication::keyboardInputInterval();
    m_frappe.start();
    m_recherche = suite ? m_recherche + search : search;
    const QString cherche = ModuleCCAM::MajusculeSansAccent(m_recherche);

    // A longer text may still match the current row; a new one looks further.
    const int n = topLevelItemCount();
    const int courante = currentItem() ? indexOfTopLevelItem(currentItem()) : -1;
    const int depart = suite && courante >= 0 ? courante : courante + 1;
    for (int k = 0; k < n; ++k) {
        QTreeWidgetItem *item = topLevelItem((depart + k) % n);
        if (ligne(item)->plie.startsWith(cherche)) {
            setCurrentItem(item);
            scrollToItem(item);
            return;
        }
    }
}
