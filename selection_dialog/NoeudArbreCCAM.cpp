/*
 * Keeps column 0's main roles in members and leaves the rest to the base item. setData() routes
 * role writes to the same members as the direct setters, so setText() and setCouleur() stay
 * consistent with what data() returns. setTag(), setCouleur() and setIcone() notify the tree only
 * on a real change, which spares repaints when a whole tree is coloured again.
 */
#include "NoeudArbreCCAM.h"

#include <QBrush>

QString NoeudArbreCCAM::auPlusJuste(const QString &texte)
{
    // Without spare capacity the text is returned as is and shares its buffer; otherwise the
    // characters are copied into a new one.
    if (texte.capacity() <= texte.size())
        return texte;
    return QString(texte.constData(), texte.size());
}

NoeudArbreCCAM::NoeudArbreCCAM(QTreeWidget *arbre, const QString &cle, const QString &texte)
    : QTreeWidgetItem(arbre), m_texte(auPlusJuste(texte)), m_cle(cle)
{
}

NoeudArbreCCAM::NoeudArbreCCAM(QTreeWidgetItem *parent, const QString &cle, const QString &texte)
    : QTreeWidgetItem(parent), m_texte(auPlusJuste(texte)), m_cle(cle)
{
}

// The empty Acte argument only selects this overload. `code` comes without the "B", which cle()
// puts back.
NoeudArbreCCAM::NoeudArbreCCAM(QTreeWidgetItem *parent, Acte, const QString &code, const QString &texte)
    : QTreeWidgetItem(parent), m_texte(auPlusJuste(texte)), m_cle(code), m_acte(true)
{
}

QString NoeudArbreCCAM::cle() const
{
    return m_acte ? QStringLiteral("B") + m_cle : m_cle;
}

void NoeudArbreCCAM::setTag(bool tag)
{
    if (tag != m_tag) {
        m_tag = tag;
        emitDataChanged();
    }
}

void NoeudArbreCCAM::setCouleur(QRgb couleur)
{
    // m_colore tells "no colour set" from a colour whose value is 0, so a first colour equal to
    // the initial m_couleur is still applied.
    if (!m_colore || couleur != m_couleur) {
        m_couleur = couleur;
        m_colore = true;
        emitDataChanged();
    }
}

void NoeudArbreCCAM::setIcone(const QIcon &icone)
{
    // Icons are compared by cache key: copies of one icon match, but two icons built separately
    // from the same picture do not.
    if (icone.cacheKey() != m_icone.cacheKey()) {
        m_icone = icone;
        emitDataChanged();
    }
}

QVariant NoeudArbreCCAM::data(int column, int role) const
{
    if (column == 0) {
        switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
            return m_texte;
        case RoleCle:
            return cle();
        case RoleTag:
            return int(m_tag);
        case Qt::ForegroundRole:
            // Without a plain colour, the base item answers, and it may hold a brush stored by
            // setData().
            if (m_colore)
                return QBrush(QColor::fromRgba(m_couleur));
            break;
        case Qt::DecorationRole:
            if (!m_icone.isNull())
                return m_icone;
            break;
        default:
            break;
        }
    }
    return QTreeWidgetItem::data(column, role);
}

void NoeudArbreCCAM::setData(int column, int role, const QVariant &value)
{
    if (column == 0) {
        switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
            if (value.toString() != m_texte) {
                m_texte = value.toString();
                emitDataChanged();
            }
            return;
        case RoleCle: {
            const QString k = value.toString();
            // The first letter decides the kind of node: "BXYZ" becomes an act with "XYZ" kept,
            // while "A12" is kept whole.
            m_acte = k.startsWith(QLatin1Char('B'));
            m_cle = m_acte ? k.mid(1) : k;
            emitDataChanged();
            return;
        }
        case RoleTag:
            setTag(value.toInt() != 0);
            return;
        case Qt::ForegroundRole: {
            // A plain colour is all the tree sets; anything else is kept as given.
            const QBrush brosse = value.value<QBrush>();
            if (value.isValid() && brosse.style() == Qt::SolidPattern && brosse.transform().isIdentity()) {
                setCouleur(brosse.color().rgba());
                return;
            }
            if (!value.isValid()) {
                if (m_colore) {
                    m_colore = false;
                    emitDataChanged();
                }
                return;
            }
            // The member colour must be dropped, or data() would return it instead of the brush
            // stored in the base below.
            m_colore = false;
            break;
        }
        case Qt::DecorationRole:
            // An invalid value converts to a null icon, so it removes the current one.
            if (!value.isValid() || value.typeId() == QMetaType::QIcon) {
                setIcone(value.value<QIcon>());
                return;
            }
            break;
        default:
            break;
        }
    }
    QTreeWidgetItem::setData(column, role, value);
}
