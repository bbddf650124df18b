#pragma once

// The two-column act list of the search modes: column 0 the label, column 1
// the code (centred). It keeps what the dialog reads of a list: the index a
// new row was placed at, the selected row, the first visible row, each
// column's sort state, the column under the mouse while a header click is
// handled, and a cell's left offset.
//
// Sorting is the list's own, never Qt's: labels in their folded order
// (MajusculeSansAccent), then by code; codes as text. Once sorted, the list
// stays sorted until EtatDeConception(), and rows added later take their place
// in that order.

#include <QElapsedTimer>
#include <QStringList>
#include <QTreeWidget>

class ListeResultatsCCAM : public QTreeWidget {
    Q_OBJECT

public:
    static constexpr int ColonneLibelle = 0;
    static constexpr int ColonneCode = 1;
    // Sort states of a column, and orders of the sorted mode.
    static constexpr int NonTrie = 0;
    static constexpr int Croissant = 1;
    static constexpr int Decroissant = 2;

    static QString TitreLibelle();
    static QString TitreCode();

    // The design widths (113 and 28.8 of the kit's unit) shared out over
    // `largeur` pixels; `arretTabulation` says whether Tab stops on it.
    ListeResultatsCCAM(QWidget *parent, int largeur, bool arretTabulation);

    // Adds "label<Tab>code"; a text without a Tab is a label with no code.
    // Returns the index the row was placed at (NewIndex).
    int AjouterLigne(const QString &texteLigne);
    // The same, many rows at once (one model update); NewIndex is the last one's.
    void AjouterLignes(const QStringList &textesLignes);
    int NewIndex() const { return m_newIndex; }

    // Removes every row; the sort mode, states and titles stay.
    void Vider();
    // Empty, unsorted, design titles: the list as the dialog opens.
    void EtatDeConception();

    int ListCount() const { return topLevelItemCount(); }
    QString TexteCellule(int ligne, int colonne) const;
    Qt::Alignment AlignementCellule(int ligne, int colonne) const;

    // Selected row, -1 for none; -1 clears the selection and the current row.
    int ListIndex() const;
    void setListIndex(int ligne);

    // First row shown whole at the top, -1 for an empty list; how many rows
    // the list shows whole.
    int TopIndex() const;
    int LignesVisibles() const;

    // Sorted mode (0 none, 1 ascending, 2 descending) and a column's sort
    // state; a column set to 1 or 2 while the list is in sorted mode sorts it.
    int Sorted() const { return m_ordre; }
    void setSorted(int ordre);
    int ColSorted(int colonne) const;
    void setColSorted(int colonne, int etat);

    // The column whose header is being clicked, -1 outside that click.
    int MouseOverColHeader() const { return m_colonneSousSouris; }

    // Left edge of a column's cells in the list's coordinates, taken from the
    // header so that it holds for an empty list too.
    int GaucheCellule(int colonne) const;

    QString TitreColonne(int colonne) const;
    void setTitreColonne(int colonne, const QString &titre);

signals:
    // A header or a row clicked, or the current row moved from the keyboard.
    void Click();
    // A row double-clicked, or Enter on the current row.
    void DblClick();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;

public:
    // Type-ahead: the next row whose label begins with the text typed, case
    // and accents ignored.
    void keyboardSearch(const QString &search) override;

    // Every row of the list is one of these.
    class Ligne;

private:
    Ligne *nouvelleLigne(const QString &texteLigne) const;
    bool avant(const QTreeWidgetItem *a, const QTreeWidgetItem *b) const;
    bool triActif() const;
    int placeTriee(const QTreeWidgetItem *ligne) const;
    void trier();
    void enTete_Click(int colonne);

    int m_newIndex = -1;
    int m_ordre = NonTrie;
    int m_etats[2] = {NonTrie, NonTrie};
    int m_colonneSousSouris = -1;
    QString m_recherche;
    QElapsedTimer m_frappe;
};
