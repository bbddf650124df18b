// The first control of a Qt host builds the selection dialog while the host
// idles in its event loop, with no engine call; a program of its own, as the
// dialog is built once per process.

#include "ScriptedEngine.h"
#include "ctlCCAM_K4.h"

#include <QApplication>
#include <QTest>

#include <algorithm>

namespace {

QWidget *dialogue()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("frmSelectCCAM"))
            return w;
    return nullptr;
}

} // namespace

class TestPrechauffage : public QObject {
    Q_OBJECT

private slots:
    void premierControle()
    {
        ScriptedEngine::reset();
        QVERIFY(!dialogue());
        ctlCCAM_K4 controle;
        ctlCCAM_K4 second;
        // Not within the host's own code: once it returns to its loop.
        QVERIFY(!dialogue());
        QTRY_VERIFY(dialogue() != nullptr);
        QVERIFY(!dialogue()->isVisible());
        QVERIFY(dialogue()->findChild<QWidget *>(QStringLiteral("fpListeLexicoCCAM")) != nullptr);
        QCOMPARE(ScriptedEngine::calls(), QStringList());
        const QWidgetList fenetres = QApplication::topLevelWidgets();
        QCOMPARE(std::count_if(fenetres.begin(), fenetres.end(),
                               [](QWidget *w) { return w->objectName() == QLatin1String("frmSelectCCAM"); }),
                 1);
    }
};

QTEST_MAIN(TestPrechauffage)
#include "tst_prechauffage.moc"
