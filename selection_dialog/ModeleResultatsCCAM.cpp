/*
 * Serves a flat two-column table to Qt views from one vector of records, where a record's position
 * is its row number. ajouter() and trier() both rank rows through avant(), but the model does not
 * remember an Ordre, so the caller must pass the one the rows already follow when it adds to a
 * sorted list. Each change to the vector happens between the Qt signals that announce and close
 * it. Titles and icons live outside the records, so vider() leaves them in place.
 */
#include "ModeleResultatsCCAM.h"

#include "ModuleCCAM.h"

#include <algorithm>
#include <numeric>

ModeleResultatsCCAM::ModeleResultatsCCAM(QObject *parent) : QAbstractItemModel(parent) {}

QModelIndex ModeleResultatsCCAM::index(int ligne, int colonne, const QModelIndex &parent) const
{
    // The list is flat: a request for a child of a cell gets an invalid index, as does a row or
    // column out of range.
    if (parent.isValid() || ligne < 0 || ligne >= nombre() || colonne < 0 || colonne >= NombreColonnes)
        return {};
    return createIndex(ligne, colonne);
}

QModelIndex ModeleResultatsCCAM::parent(const QModelIndex &) const { return {}; }

int ModeleResultatsCCAM::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : nombre(); }

int ModeleResultatsCCAM::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : NombreColonnes;
}

QVariant ModeleResultatsCCAM::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= nombre())
        return {};
    const Ligne &l = m_actes[size_t(index.row())];
    switch (role) {
    case Qt::DisplayRole:
        return index.column() == ColonneLibelle ? l.libelle : l.code;
    case Qt::ToolTipRole:
        // A third of the labels are wider than their column.
        return l.libelle;
    case Qt::TextAlignmentRole:
        if (index.column() == ColonneCode)
            return int(Qt::AlignCenter);
        return {};
    case Qt::DecorationRole:
        // The lookup uses the row's code exactly as stored, while setIcone() trims its key. With
        // no icon at all the hash is not consulted.
        if (index.column() == ColonneLibelle && !m_icones.isEmpty())
            if (const auto it = m_icones.constFind(l.code); it != m_icones.cend())
                return *it;
        return {};
    default:
        return {};
    }
}

QVariant ModeleResultatsCCAM::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < NombreColonnes)
        return m_titres[section];
    return {};
}

Qt::ItemFlags ModeleResultatsCCAM::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemNeverHasChildren;
}

const QString &ModeleResultatsCCAM::plieDe(const Ligne &l) const
{
    // The cache is mutable so that const comparisons can fill it. A separate flag marks it done,
    // so a label that folds to an empty string is not folded again.
    if (!l.plieFait) {
        l.plie = ModuleCCAM::MajusculeSansAccent(l.libelle);
        l.plieFait = true;
    }
    return l.plie;
}

// The row must be in 0..nombre()-1, as nothing checks it here. The reference points into the
// record, so it must not be kept across an insertion, a sort or a reset.
const QString &ModeleResultatsCCAM::plie(int ligne) const { return plieDe(m_actes[size_t(ligne)]); }

int ModeleResultatsCCAM::ligneDuCode(const QString &code) const
{
    const QString cherche = code.trimmed();
    // A blank code is refused here so that it cannot match a row whose code is empty.
    if (cherche.isEmpty())
        return -1;
    for (size_t i = 0; i < m_actes.size(); ++i)
        if (m_actes[i].code == cherche)
            return int(i);
    return -1;
}

bool ModeleResultatsCCAM::avant(const Ligne &a, const Ligne &b, const Ordre &ordre) const
{
    // Descending order swaps the operands instead of negating the result. Two equal records then
    // still compare false both ways, which stable_sort and upper_bound require. The tie-break on
    // the other column is reversed too.
    const Ligne &x = ordre.decroissant ? b : a;
    const Ligne &y = ordre.decroissant ? a : b;
    if (ordre.colonne == ColonneCode) {
        if (const int c = x.code.compare(y.code); c != 0)
            return c < 0;
        return plieDe(x) < plieDe(y);
    }
    if (const int c = plieDe(x).compare(plieDe(y)); c != 0)
        return c < 0;
    return x.code < y.code;
}

int ModeleResultatsCCAM::ajouter(std::vector<Acte> &&actes, const Ordre &ordre)
{
    const int n = int(actes.size());
    if (n == 0)
        return -1;
    std::vector<Ligne> nouvelles;
    nouvelles.reserve(size_t(n));
    for (Acte &a : actes)
        nouvelles.push_back(Ligne{std::move(a.libelle), std::move(a.code), QString(), false});

    const int presentes = nombre();
    // A single row in an empty list needs no ranking, and without an active order the acts simply
    // go to the end. With 10 rows shown and 3 new ones, rows 10 to 12 are announced, the last
    // bound being inclusive.
    if (!ordre.actif || presentes + n < 2) {
        beginInsertRows({}, presentes, presentes + n - 1);
        m_actes.insert(m_actes.end(), std::make_move_iterator(nouvelles.begin()),
                       std::make_move_iterator(nouvelles.end()));
        endInsertRows();
        return nombre() - 1;
    }

    // The new rows in order (stable), then each one's place among the rows
    // already shown: equal rows keep their arrival order.
    std::vector<int> rang(static_cast<size_t>(n));
    std::iota(rang.begin(), rang.end(), 0);
    std::stable_sort(rang.begin(), rang.end(), [&](int a, int b) {
        return avant(nouvelles[size_t(a)], nouvelles[size_t(b)], ordre);
    });
    // Places are counted in the list as it stands before any insertion, and the search is right
    // only if those rows already follow `ordre`. Since rang is sorted, the places never decrease,
    // so equal ones are neighbours.
    std::vector<int> borne(static_cast<size_t>(n));
    for (int k = 0; k < n; ++k) {
        const Ligne &l = nouvelles[size_t(rang[size_t(k)])];
        borne[size_t(k)] = int(std::upper_bound(m_actes.begin(), m_actes.end(), l,
                                                [&](const Ligne &a, const Ligne &b) { return avant(a, b, ordre); }) -
                               m_actes.begin());
    }
    int derniere = -1;
    // Each run of new rows that falls between the same two shown rows is one
    // contiguous insertion; the runs already inserted shift the later ones.
    for (int k = 0; k < n;) {
        int fin = k + 1;
        while (fin < n && borne[size_t(fin)] == borne[size_t(k)])
            ++fin;
        // k is also the number of new rows already inserted above. With places {2, 2, 5}, the
        // first run goes in at row 2 and the second at 5 + 2 = 7.
        const int place = borne[size_t(k)] + k;
        std::vector<Ligne> groupe;
        groupe.reserve(size_t(fin - k));
        for (int j = k; j < fin; ++j) {
            // Index n - 1 is the last act given. Its row stays right afterwards because later runs
            // go in below it.
            if (rang[size_t(j)] == n - 1)
                derniere = place + (j - k);
            // The record can be moved out now: its place is already in borne, and no later step
            // compares it.
            groupe.push_back(std::move(nouvelles[size_t(rang[size_t(j)])]));
        }
        beginInsertRows({}, place, place + (fin - k) - 1);
        m_actes.insert(m_actes.begin() + place, std::make_move_iterator(groupe.begin()),
                       std::make_move_iterator(groupe.end()));
        endInsertRows();
        k = fin;
    }
    return derniere;
}

void ModeleResultatsCCAM::vider()
{
    beginResetModel();
    // Swapping with an empty vector releases the memory, which clear() would keep as capacity.
    std::vector<Ligne>().swap(m_actes);
    endResetModel();
}

void ModeleResultatsCCAM::trier(const Ordre &ordre)
{
    if (!ordre.actif || nombre() < 2)
        return;
    // Row numbers are sorted rather than the records, which gives the old-to-new mapping that the
    // persistent indexes need.
    std::vector<int> rang(m_actes.size());
    std::iota(rang.begin(), rang.end(), 0);
    std::stable_sort(rang.begin(), rang.end(),
                     [&](int a, int b) { return avant(m_actes[size_t(a)], m_actes[size_t(b)], ordre); });

    // Must come before any record moves, since views use this signal to save their state as
    // persistent indexes.
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    std::vector<Ligne> triees;
    triees.reserve(m_actes.size());
    std::vector<int> nouvellePlace(m_actes.size());
    for (size_t k = 0; k < rang.size(); ++k) {
        // rang gives the old row for each new one, and this is its inverse: rang {2, 0, 1} gives
        // nouvellePlace {1, 2, 0}, so old row 0 is now row 1.
        nouvellePlace[size_t(rang[k])] = int(k);
        triees.push_back(std::move(m_actes[size_t(rang[k])]));
    }
    m_actes.swap(triees);
    const QModelIndexList anciens = persistentIndexList();
    QModelIndexList nouveaux;
    nouveaux.reserve(anciens.size());
    // Both lists must match entry by entry. Each index keeps its column and only its row is
    // translated.
    for (const QModelIndex &i : anciens)
        nouveaux.append(index(nouvellePlace[size_t(i.row())], i.column()));
    changePersistentIndexList(anciens, nouveaux);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

QString ModeleResultatsCCAM::titre(int colonne) const
{
    return colonne >= 0 && colonne < NombreColonnes ? m_titres[colonne] : QString();
}

void ModeleResultatsCCAM::setTitre(int colonne, const QString &titre)
{
    if (colonne < 0 || colonne >= NombreColonnes || m_titres[colonne] == titre)
        return;
    m_titres[colonne] = titre;
    emit headerDataChanged(Qt::Horizontal, colonne, colonne);
}

void ModeleResultatsCCAM::setIcone(const QString &code, const QIcon &icone)
{
    const QString cle = code.trimmed();
    // Read before the hash changes, to tell below whether this call adds the first icon or removes
    // the last one.
    const bool avant = aDesIcones();
    if (icone.isNull()) {
        if (m_icones.remove(cle) == 0)
            return;
    } else {
        m_icones.insert(cle, icone);
    }
    // Every label moves when the first star comes or the last goes.
    if (avant != aDesIcones() && !m_actes.empty())
        emit dataChanged(index(0, ColonneLibelle), index(int(m_actes.size()) - 1, ColonneLibelle), {Qt::DecorationRole});
    else
        signalerLignesDuCode(cle);
}

void ModeleResultatsCCAM::signalerLignesDuCode(const QString &code)
{
    // The scan does not stop at the first match, because several rows may carry the same code.
    for (size_t i = 0; i < m_actes.size(); ++i)
        if (m_actes[i].code == code) {
            const QModelIndex cellule = index(int(i), ColonneLibelle);
            emit dataChanged(cellule, cellule, {Qt::DecorationRole});
        }
}
