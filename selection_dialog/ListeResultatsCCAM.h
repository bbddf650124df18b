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
//
// A view over one ModeleResultatsCCAM: the rows are records, not items. Code
// that reads the rows goes through model() (index(r, c), visualRect(index)).

#include "ModeleResultatsCCAM.h"

#include <QElapsedTimer>
#include <QStringList>
#include <QTreeView>

#include <vector>

class EtiquetteAucunActe;

class ListeResultatsCCAM : public QTreeView {
    Q_OBJECT

public:
    static constexpr int ColonneLibelle = ModeleResultatsCCAM::ColonneLibelle;
    static constexpr int ColonneCode = ModeleResultatsCCAM::ColonneCode;
    static constexpr int NombreColonnes = ModeleResultatsCCAM::NombreColonnes;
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
    // The same from acts already split (label, code without padding).
    void AjouterActes(std::vector<ModeleResultatsCCAM::Acte> &&actes);
    int NewIndex() const { return m_newIndex; }

    // Removes every row; the sort mode, states and titles stay.
    void Vider();

    // The message shown when a new search found nothing, named nom (created
    // once); shown by SignalerAucunActe, hidden by the next row added and by
    // every emptying of the list.
    void creerAucunActe(const QString &nom);
    void SignalerAucunActe();
    const EtiquetteAucunActe *aucunActe() const { return m_aucunActe; }
    // Empty, unsorted, design titles: the list as the dialog opens.
    void EtatDeConception();

    int ListCount() const { return m_modele->nombre(); }
    QString TexteCellule(int ligne, int colonne) const;
    Qt::Alignment AlignementCellule(int ligne, int colonne) const;

    // Selected row, -1 for none; -1 clears the selection and the current row.
    int ListIndex() const;
    void setListIndex(int ligne);

    // Makes the row of that act (code with or without its padding) the
    // current and selected one and scrolls to it; with no such row, clears
    // the selection and the current row. Raises no Click. Returns the row, -1.
    int SelectionnerCode(const QString &code);
    int LigneDuCode(const QString &code) const { return m_modele->ligneDuCode(code); }

    // An icon before the label of that act's rows, held across searches; a
    // null icon removes it.
    void setIconeActe(const QString &code, const QIcon &icone) { m_modele->setIcone(code, icone); }

    ModeleResultatsCCAM *modele() const { return m_modele; }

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
    // Wider than its design width, the label column takes the extra room.
    void resizeEvent(QResizeEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;

public:
    // Type-ahead: the next row whose label begins with the text typed, case
    // and accents ignored.
    void keyboardSearch(const QString &search) override;

private:
    ModeleResultatsCCAM::Ordre ordre() const;
    void trier();
    void enTete_Click(int colonne);

    ModeleResultatsCCAM *m_modele;
    int m_largeurConception;
    int m_libelleConception;

    int m_newIndex = -1;
    EtiquetteAucunActe *m_aucunActe = nullptr;
    int m_ordre = NonTrie;
    int m_etats[2] = {NonTrie, NonTrie};
    int m_colonneSousSouris = -1;
    QString m_recherche;
    QElapsedTimer m_frappe;
};
