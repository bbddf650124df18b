// Favourites: "Ajouter aux favoris" / "Retirer des favoris" on an act of the
// tree or of a result list, and the star the lists and the tree's leaves show
// before their labels.

#include "ArbreCCAM.h"
#include "FiltreEvenements.h"
#include "Images.h"
#include "ListeResultatsCCAM.h"
#include "NoeudArbreCCAM.h"
#include "Services.h"
#include "frmSelectCCAM.h"

#include <QMenu>
#include <QMouseEvent>

void frmSelectCCAM::brancherFavoris()
{
    for (ListeResultatsCCAM *liste : {fpListeCCAMPasaPAS, fpListeLexicoCCAM, fpListeSyntheseCCAM}) {
        // The right press only opens the menu: it would highlight a row that
        // is not the current act, which "&Sélectionner" would not return.
        FiltreEvenements::installer(liste->viewport(), [](QEvent *event) {
            const bool pression =
                event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick;
            return pression && static_cast<QMouseEvent *>(event)->button() == Qt::RightButton;
        });
        liste->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(liste, &QWidget::customContextMenuRequested, this, [this, liste](const QPoint &position) {
            const QModelIndex index = liste->indexAt(position);
            if (!index.isValid())
                return;
            const QString code = liste->TexteCellule(index.row(), ListeResultatsCCAM::ColonneCode).trimmed();
            if (!code.isEmpty())
                menuFavoris(code, liste->viewport()->mapToGlobal(position));
        });
    }
    // After the right press, which selects the node as before.
    treCCAM->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(treCCAM, &QWidget::customContextMenuRequested, this, [this](const QPoint &position) {
        const QTreeWidgetItem *noeud = treCCAM->itemAt(position);
        if (!noeud)
            return;
        const QString cle = noeud->data(0, Qt::UserRole).toString();
        if (cle.startsWith(QLatin1Char('B')))
            menuFavoris(cle.mid(1).trimmed(), treCCAM->viewport()->mapToGlobal(position));
    });
}

void frmSelectCCAM::menuFavoris(const QString &code, const QPoint &global)
{
    const bool favori = m_favoris.contains(code);
    auto *menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("menuFavoris"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QAction *action =
        menu->addAction(favori ? QStringLiteral("Retirer des favoris") : QStringLiteral("Ajouter aux favoris"));
    connect(action, &QAction::triggered, this,
            [this, code, favori] { m_garde.proteger([&] { marquerFavori(code, !favori); }); });
    menu->popup(global);
}

void frmSelectCCAM::marquerFavori(const QString &code, bool favori)
{
    Services::actesFrequents().marquerFavori(code, favori);
    // Read again rather than mirrored: the store decides what a mark keeps
    // (a host's own store, or none, may keep nothing).
    m_actesStockes = Services::actesFrequents().actes();
    if (favori)
        m_favoris.insert(code);
    else
        m_favoris.remove(code);
    const QIcon icone = iconeFavori(code);
    for (ListeResultatsCCAM *liste : {fpListeCCAMPasaPAS, fpListeLexicoCCAM, fpListeSyntheseCCAM})
        liste->setIconeActe(code, icone);
    etoilerFeuilles(code);
}

QIcon frmSelectCCAM::iconeFavori(const QString &code)
{
    if (!m_favoris.contains(code))
        return QIcon();
    if (m_etoile.isNull())
        m_etoile = ImagesSelection::Etoile();
    return m_etoile;
}

void frmSelectCCAM::etoilerFeuilles(const QString &code)
{
    // The leaves' codes are the engine's, maybe padded; the store's are trimmed.
    const QIcon icone = iconeFavori(code);
    for (CacheCouleurs::Feuille &f : m_couleurs.feuilles())
        if (QStringView(f.code).trimmed() == code)
            f.noeud->setIcone(icone);
}

void frmSelectCCAM::chargerFavoris()
{
    // The one read of the store this showing (a read on this thread): another
    // process may have changed it since the last showing, and what it writes
    // from now on shows at the next one.
    m_actesStockes = Services::actesFrequents().actes();
    // The engine may be another one at this showing.
    m_libellesHabituels.clear();
    QSet<QString> favoris;
    for (const ActeFrequent &a : m_actesStockes)
        if (a.favori)
            favoris.insert(a.code);
    if (m_etoile.isNull() && !favoris.isEmpty())
        m_etoile = ImagesSelection::Etoile();
    for (ListeResultatsCCAM *liste : {fpListeCCAMPasaPAS, fpListeLexicoCCAM, fpListeSyntheseCCAM}) {
        for (const QString &code : m_favoris)
            if (!favoris.contains(code))
                liste->setIconeActe(code, QIcon());
        for (const QString &code : favoris)
            liste->setIconeActe(code, m_etoile);
    }
    // The tree's leaves are made again after this, each with its star.
    m_favoris = std::move(favoris);
}
