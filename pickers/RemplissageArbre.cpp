/*
 * Builds a picker's tree by querying the dictionary level by level: each row becomes a node, whose
 * key is then the parent code of the next query. One short-lived walker serves one filling, so its
 * set of keys already met starts empty each time. The three named entry points differ only in the
 * description they pass.
 */
#include "RemplissageArbre.h"

#include <QSet>
#include <QTreeWidget>

namespace {

class Remplissage {
public:
    Remplissage(QTreeWidget *tree, const DescriptionDictionnaire &d) : m_tree(tree), m_d(d) {}

    // Recursion starts at depth 1 with an empty parent code and stops at the description's depth:
    // with 2 levels, nodes at depth 2 are added but not queried for children.
    void niveau(QTreeWidgetItem *parent, const QString &codeParent, int profondeur)
    {
        std::vector<Enregistrement3> entrees;
        // The query takes its parent by non-const reference, so it gets a copy of the caller's
        // code.
        QString parentAppel = codeParent;
        const int32_t n = m_d.dictionnaire(parentAppel, entrees);
        if (n < 0) {
            AfficheErreurCCAM(n, QLatin1String(m_d.sourceErreur));
            return;
        }
        for (const Enregistrement3 &e : entrees) {
            // The set spans the whole tree, not one level, so a code that turned up among its own
            // descendants would not be followed again.
            if (m_cles.contains(e.Texte1))
                continue;
            m_cles.insert(e.Texte1);
            QTreeWidgetItem *node = ajouter(parent, e);
            if (profondeur < m_d.niveaux)
                niveau(node, e.Texte1, profondeur + 1);
        }
    }

private:
    QTreeWidgetItem *ajouter(QTreeWidgetItem *parent, const Enregistrement3 &e)
    {
        QString suffixe;
        if (m_d.texte == DescriptionDictionnaire::TexteNoeud::ActionARendre) {
            // In the action tree the suffix comes from the engine; a failed query shows its box,
            // and the node is still added with its label alone.
            QString code = e.Texte1;
            const int32_t r = ccam_K4::ActionARendre_CCAM_K4(code, suffixe);
            if (r < 0) {
                AfficheErreurCCAM(r, QStringLiteral("ActionARendre_CCAM"));
                suffixe.clear();
            }
        } else {
            suffixe = e.Texte1;
        }
        // A label "Abc" with suffix "12" gives "Abc (12)"; an empty suffix adds no brackets.
        const QString texte =
            suffixe.isEmpty() ? e.Texte2 : e.Texte2 + QStringLiteral(" (") + suffixe + QLatin1Char(')');
        auto *node = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(m_tree);
        node->setText(0, texte);
        node->setData(0, RolesNoeud::Cle, e.Texte1);
        if (m_d.tagCommentaire)
            node->setData(0, RolesNoeud::Tag, e.Texte3);
        // Stored so that a preset holding an action rather than a key can find its node.
        if (m_d.texte == DescriptionDictionnaire::TexteNoeud::ActionARendre)
            node->setData(0, RolesNoeud::ActionARendre, suffixe);
        return node;
    }

    QTreeWidget *m_tree;
    const DescriptionDictionnaire &m_d;
    QSet<QString> m_cles;
};

} // namespace

void RemplirArbreDictionnaire(QTreeWidget *tree, const DescriptionDictionnaire &description)
{
    tree->clear();
    Remplissage(tree, description).niveau(nullptr, QString(), 1);
}

void Remplir_Arbre_Actions(QTreeWidget *tree) { RemplirArbreDictionnaire(tree, DescriptionDictionnaire::Actions); }

void Remplir_Arbre_ModesAcces(QTreeWidget *tree)
{
    RemplirArbreDictionnaire(tree, DescriptionDictionnaire::ModesAcces);
}

void Remplir_Arbre_Topographies(QTreeWidget *tree)
{
    RemplirArbreDictionnaire(tree, DescriptionDictionnaire::Topographies);
}
