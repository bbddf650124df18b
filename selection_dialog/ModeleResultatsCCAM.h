#pragma once

// The rows of a result list: one compact record per act (label, code, and the
// label folded the first time a sort or a type-ahead needs it), no item per
// row. A new search resets it; rows added to a sorted list are inserted at
// their places; sorting reorders the records under a layout change so that
// persistent indexes (the current row, the selection) follow their rows.
//
// A row may carry a decoration icon, given per act code so that it holds
// across searches.

#include <QAbstractItemModel>
#include <QHash>
#include <QIcon>
#include <QString>

#include <vector>

class ModeleResultatsCCAM : public QAbstractItemModel {
    Q_OBJECT

public:
    static constexpr int ColonneLibelle = 0;
    static constexpr int ColonneCode = 1;
    static constexpr int NombreColonnes = 2;

    struct Acte {
        QString libelle;
        QString code;
    };

    // The order of a sorted list: on which column, in which direction.
    struct Ordre {
        bool actif = false;
        int colonne = ColonneLibelle;
        bool decroissant = false;
    };

    explicit ModeleResultatsCCAM(QObject *parent = nullptr);

    QModelIndex index(int ligne, int colonne, const QModelIndex &parent = {}) const override;
    QModelIndex parent(const QModelIndex &enfant) const override;
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    int nombre() const { return int(m_actes.size()); }
    const QString &libelle(int ligne) const { return m_actes[size_t(ligne)].libelle; }
    const QString &code(int ligne) const { return m_actes[size_t(ligne)].code; }
    // The label folded as the engine folds it, computed at the first need.
    const QString &plie(int ligne) const;
    // The first row of that code (compared without its padding), -1 if none.
    int ligneDuCode(const QString &code) const;

    // Appends the acts, or, when `ordre` is active, inserts each at its sorted
    // place (after the rows that do not come after it). Returns the row where
    // the last act given was placed, -1 when none was given.
    int ajouter(std::vector<Acte> &&actes, const Ordre &ordre);
    void vider();
    // Reorders every row (stable) under one layout change.
    void trier(const Ordre &ordre);

    QString titre(int colonne) const;
    void setTitre(int colonne, const QString &titre);

    // The icon shown before the label of every row of that act; a null icon
    // removes it.
    void setIcone(const QString &code, const QIcon &icone);
    bool aDesIcones() const { return !m_icones.isEmpty(); }

private:
    struct Ligne {
        QString libelle;
        QString code;
        mutable QString plie;
        mutable bool plieFait = false;
    };

    const QString &plieDe(const Ligne &l) const;
    bool avant(const Ligne &a, const Ligne &b, const Ordre &ordre) const;
    void signalerLignesDuCode(const QString &code);

    std::vector<Ligne> m_actes;
    QString m_titres[NombreColonnes];
    QHash<QString, QIcon> m_icones;
};
