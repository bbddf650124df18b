#pragma once

// A node of the classification tree. It answers its text, key, tag, colour
// and icon on column 0 from members instead of a QVariant per role in the
// base class's lists, which were most of the memory of a whole loaded tree.
// Other roles and columns behave as in QTreeWidgetItem.

#include <QIcon>
#include <QRgb>
#include <QString>
#include <QTreeWidgetItem>

class NoeudArbreCCAM : public QTreeWidgetItem {
public:
    // The key: "A" + node number for a chapter, "B" + act code for an act.
    static constexpr int RoleCle = Qt::UserRole;
    // 1 once the level below the node's children has been loaded.
    static constexpr int RoleTag = Qt::UserRole + 1;

    // A chapter, of key "A" + its number.
    NoeudArbreCCAM(QTreeWidget *arbre, const QString &cle, const QString &texte);
    NoeudArbreCCAM(QTreeWidgetItem *parent, const QString &cle, const QString &texte);
    // An act leaf, of key "B" + `code`: the code is kept, shared with the
    // dialog's other holders of it, and the key made when asked for.
    struct Acte {};
    NoeudArbreCCAM(QTreeWidgetItem *parent, Acte, const QString &code, const QString &texte);

    // The text at its exact size: a text built by appending keeps the
    // spare capacity of its growth for the life of the tree.
    static QString auPlusJuste(const QString &texte);

    QString cle() const;
    bool estActe() const { return m_acte; }
    // The key without its letter: a chapter's number or an act's code.
    QStringView identifiant() const { return m_acte ? QStringView(m_cle) : QStringView(m_cle).mid(1); }
    bool tag() const { return m_tag; }
    void setTag(bool tag);
    void setCouleur(QRgb couleur);
    void setIcone(const QIcon &icone);

    QVariant data(int column, int role) const override;
    void setData(int column, int role, const QVariant &value) override;

private:
    QString m_texte;
    QString m_cle;   // a chapter's key, an act's code; shared with the dialog's indexes
    QIcon m_icone;   // shared by every node that shows it
    QRgb m_couleur = 0;
    bool m_colore = false;
    bool m_tag = false;
    bool m_acte = false;
};
