#include "frmPictures.h"

#include <QImage>
#include <QtTest>

namespace {

// Opaque pixels in one row of an image.
int opaques(const QImage &image, int ligne)
{
    int n = 0;
    for (int x = 0; x < image.width(); ++x)
        n += qAlpha(image.pixel(x, ligne)) > 128;
    return n;
}

} // namespace

class TestFrmPictures : public QObject {
    Q_OBJECT

private slots:
    // The images live in the resources of a static library: they are there
    // only if the library registers them itself.
    void imagesDeTri_data()
    {
        QTest::addColumn<QString>("cle");
        QTest::addColumn<bool>("pointeEnHaut");
        QTest::newRow("ASCENDING") << QStringLiteral("ASCENDING") << true;
        QTest::newRow("DESCENDING") << QStringLiteral("DESCENDING") << false;
    }
    void imagesDeTri()
    {
        QFETCH(QString, cle);
        QFETCH(bool, pointeEnHaut);
        const QPixmap image = frmPictures::instance().ilsPictures().image(cle);
        QVERIFY(!image.isNull());
        // Drawn in a 180 x 105 twips picture box beside a header title.
        QCOMPARE(image.deviceIndependentSize().toSize(), QSize(12, 7));
        const QImage pixels = image.toImage();
        const int haut = opaques(pixels, 0), bas = opaques(pixels, pixels.height() - 1);
        QVERIFY2(pointeEnHaut ? haut < bas : haut > bas, qPrintable(QStringLiteral("%1 / %2").arg(haut).arg(bas)));
    }

    void cleInconnue()
    {
        QVERIFY(frmPictures::instance().ilsPictures().image(QStringLiteral("ascending")).isNull());
        QCOMPARE(frmPictures::instance().ilsPictures().cles(),
                 QStringList({QStringLiteral("ASCENDING"), QStringLiteral("DESCENDING")}));
    }
};

QTEST_MAIN(TestFrmPictures)
#include "tst_frmPictures.moc"
