#include "frmPictures.h"

// Resources of a static library are registered by hand, outside any namespace.
static void initialiserImages()
{
    Q_INIT_RESOURCE(images);
}

void frmPictures::ListeImages::ajouter(const QString &cle, const QPixmap &image)
{
    if (!m_images.contains(cle))
        m_cles.append(cle);
    m_images.insert(cle, image);
}

QPixmap frmPictures::ListeImages::image(const QString &cle) const
{
    return m_images.value(cle);
}

frmPictures &frmPictures::instance()
{
    // Never destroyed: pixmaps must not outlive QApplication's teardown.
    static frmPictures *const partagee = new frmPictures;
    return *partagee;
}

frmPictures::frmPictures()
{
    initialiserImages();
    m_ilsPictures.ajouter(QStringLiteral("ASCENDING"), QPixmap(QStringLiteral(":/dialogs/ascending.png")));
    m_ilsPictures.ajouter(QStringLiteral("DESCENDING"), QPixmap(QStringLiteral(":/dialogs/descending.png")));
}
