#pragma once

#include <QHash>
#include <QPixmap>
#include <QString>
#include <QStringList>

// The pictures the result lists share: the sort indicators of their column
// headers. Never shown; it only holds the image list.
class frmPictures {
public:
    // Images by key, in the order they were added.
    class ListeImages {
    public:
        void ajouter(const QString &cle, const QPixmap &image);
        // A null pixmap for a key the list does not hold.
        QPixmap image(const QString &cle) const;
        bool contient(const QString &cle) const { return m_images.contains(cle); }
        QStringList cles() const { return m_cles; }

    private:
        QHash<QString, QPixmap> m_images;
        QStringList m_cles;
    };

    // Created on first use (after QApplication) and kept.
    static frmPictures &instance();

    // "ASCENDING" and "DESCENDING".
    const ListeImages &ilsPictures() const { return m_ilsPictures; }

    frmPictures(const frmPictures &) = delete;
    frmPictures &operator=(const frmPictures &) = delete;

private:
    frmPictures();

    ListeImages m_ilsPictures;
};
