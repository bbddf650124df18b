// The classification tree: loaded one level ahead of what the user sees.
// A node's key (NoeudArbreCCAM::RoleCle) is "A" + node number for a chapter
// and "B" + act code for an act; its tag is set once the level below its
// children has been loaded.

#include "AccesMoteurCCAM.h"
#include "ArbreCCAM.h"
#include "NoeudArbreCCAM.h"
#include "PointeurOccupe.h"
#include "Services.h"
#include "frmSelectCCAM.h"

namespace {

QString cle(const QTreeWidgetItem *node) { return static_cast<const NoeudArbreCCAM *>(node)->cle(); }

} // namespace

QTreeWidgetItem *frmSelectCCAM::noeudParCle(const QString &cleCherchee) const
{
    if (cleCherchee.startsWith(QLatin1Char('B')))
        return m_actesParCode.value(cleCherchee.mid(1), nullptr);
    return m_noeudsParCle.value(cleCherchee, nullptr);
}

QTreeWidgetItem *frmSelectCCAM::ajouterActe(QTreeWidgetItem *parent, const QString &code, const QString &texte)
{
    // Codes must stay unique: an act the engine lists twice is left out.
    if (m_actesParCode.contains(code))
        return nullptr;
    auto *node = new NoeudArbreCCAM(parent, NoeudArbreCCAM::Acte{}, code, texte);
    m_noeuds.push_back(node);
    m_actesParCode.insert(code, node);
    return node;
}

QTreeWidgetItem *frmSelectCCAM::ajouterNoeud(QTreeWidget *tree, QTreeWidgetItem *parent, const QString &cleNoeud,
                                             const QString &texte)
{
    // Keys must stay unique: a node the engine lists twice is left out.
    if (noeudParCle(cleNoeud))
        return nullptr;
    // One copy of the key, at its size, shared by the node and the index.
    const QString k = NoeudArbreCCAM::auPlusJuste(cleNoeud);
    auto *node = parent ? new NoeudArbreCCAM(parent, k, texte) : new NoeudArbreCCAM(tree, k, texte);
    m_noeuds.push_back(node);
    m_noeudsParCle.insert(k, node);
    return node;
}

void frmSelectCCAM::FullTreeviewCCAM(QTreeWidget *currentTreeview)
{
    std::vector<Enregistrement3> chapitres;
    QString racine = QStringLiteral("1");
    const int32_t n = ccam_K4::ArbreNoeudCode_CCAM_K4(racine, chapitres);
    if (!SansErreur(n, QStringLiteral("ArbreNoeudCode_CCAM")))
        return;
    for (int32_t i = 0; i < n; ++i) {
        const QString numero = chapitres[size_t(i)].Texte1;
        QTreeWidgetItem *chapitre = ajouterNoeud(currentTreeview, nullptr, QStringLiteral("A") + numero,
                                                 QStringLiteral("%1 - %2").arg(i + 1).arg(chapitres[size_t(i)].Texte2));
        std::vector<Enregistrement3> sousChapitres;
        QString numeroAppel = numero;
        const int32_t m = ccam_K4::ArbreNoeudCode_CCAM_K4(numeroAppel, sousChapitres);
        if (!SansErreur(m, QStringLiteral("ArbreNoeudCode_CCAM")))
            continue;
        if (!chapitre)
            continue;
        for (int32_t j = 0; j < m; ++j)
            ajouterNoeud(currentTreeview, chapitre, QStringLiteral("A") + sousChapitres[size_t(j)].Texte1,
                         QStringLiteral("%1 - %2").arg(j + 1).arg(sousChapitres[size_t(j)].Texte2));
    }
}

void frmSelectCCAM::PutFilsCCAM(QTreeWidget *currentTreeview, int32_t lngCodePere)
{
    const QString numeroPere = QString::number(lngCodePere);
    QTreeWidgetItem *pere = noeudParCle(QStringLiteral("A") + numeroPere);
    std::vector<Enregistrement3> enregistrements;
    QString numeroAppel = numeroPere;
    const int32_t r = ccam_K4::ArbreNoeudCode_CCAM_K4(numeroAppel, enregistrements);
    if (r > 0) {
        for (int32_t i = 0; i < r && pere; ++i)
            ajouterNoeud(currentTreeview, pere, QStringLiteral("A") + enregistrements[size_t(i)].Texte1,
                         QStringLiteral("%1 - %2").arg(i + 1).arg(enregistrements[size_t(i)].Texte2));
        return;
    }
    if (!SansErreur(r, QStringLiteral("ArbreNoeudCode_CCAM")))
        return;
    numeroAppel = numeroPere;
    const int32_t a = ccam_K4::NoeudCode_CCAM_K4(numeroAppel, enregistrements);
    if (!SansErreur(a, QStringLiteral("NoeudCode_CCAM")))
        return;
    for (int32_t i = 0; i < a && pere; ++i) {
        const QString code = enregistrements[size_t(i)].Texte1;
        QTreeWidgetItem *acte = ajouterActe(pere, code, code + QLatin1Char(' ') + enregistrements[size_t(i)].Texte2);
        if (acte) {
            auto *feuille = static_cast<NoeudArbreCCAM *>(acte);
            feuille->setCouleur(CouleurActe(code).rgba());
            feuille->setIcone(iconeFavori(code.trimmed()));
            m_couleurs.ajouterFeuille(feuille, code);
        }
    }
}

void frmSelectCCAM::treCCAM_Expand(QTreeWidgetItem *node)
{
    PointeurOccupe pointeur;
    treCCAM->setCurrentItem(node);
    auto *noeud = static_cast<NoeudArbreCCAM *>(node);
    if (noeud->tag())
        return;
    noeud->setTag(true);
    if (node->childCount() == 0 || static_cast<NoeudArbreCCAM *>(node->child(0))->estActe())
        return;
    // PutFilsCCAM adds under the children only, so the count stays put.
    for (int i = 0; i < node->childCount(); ++i) {
        QTreeWidgetItem *enfant = node->child(i);
        if (!static_cast<NoeudArbreCCAM *>(enfant)->tag()) {
            bool lu = false;
            const int32_t numero = cle(enfant).mid(1).toInt(&lu);
            if (lu)
                PutFilsCCAM(treCCAM, numero);
        }
    }
}

void frmSelectCCAM::treCCAM_NodeClick(QTreeWidgetItem *node)
{
    if (!node)
        return;
    const QString k = cle(node);
    if (k.startsWith(QLatin1Char('A'))) {
        strCodeCCAMSelected.clear();
        AfficheLibelleLong_Note(k.mid(1), 0);
    } else if (k.startsWith(QLatin1Char('B'))) {
        strCodeCCAMSelected = k.mid(1);
        AfficheLibelleLong_Note(strCodeCCAMSelected, 1);
    }
}

void frmSelectCCAM::treCCAM_MouseDown(Qt::MouseButton, const QPoint &position)
{
    // Any button selects the node under the pointer; the current act and the
    // panel follow only a (left) click. Empty space keeps the selection.
    if (QTreeWidgetItem *node = treCCAM->itemAt(position))
        treCCAM->setCurrentItem(node);
}

void frmSelectCCAM::treCCAM_DblClick()
{
    if (!strCodeCCAMSelected.isEmpty())
        cmdAnnuler_Click(1);
}

void frmSelectCCAM::treCCAM_Entree(QTreeWidgetItem *node)
{
    // Enter validates an act as a double click does, and opens or closes a
    // chapter. The act validated is the one the user sees highlighted.
    if (!node)
        return;
    const QString k = cle(node);
    if (k.startsWith(QLatin1Char('A'))) {
        node->setExpanded(!node->isExpanded());
    } else if (k.startsWith(QLatin1Char('B'))) {
        if (strCodeCCAMSelected != k.mid(1))
            treCCAM_NodeClick(node);
        cmdAnnuler_Click(1);
    }
}

void frmSelectCCAM::rendreVisible(QTreeWidgetItem *node)
{
    // Ancestors open from the top, each running the expand handling.
    std::vector<QTreeWidgetItem *> ancetres;
    for (QTreeWidgetItem *p = node->parent(); p; p = p->parent())
        ancetres.push_back(p);
    for (auto it = ancetres.rbegin(); it != ancetres.rend(); ++it)
        if (!(*it)->isExpanded())
            (*it)->setExpanded(true);
    treCCAM->scrollToItem(node);
}
