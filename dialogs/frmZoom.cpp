/*
 * Builds one shared, resizable dialog that shows a read-only text above a closing button. The
 * constructor creates both children, and each resize lays them out again from their design
 * rectangles. InitTexte replaces the text, cut to TexteBorne's limit, and the text stays until the
 * next call.
 */
#include "frmZoom.h"

#include "MenuTexteFrancais.h"
#include "MiseEnPage.h"
#include "TexteBorne.h"
#include "Twips.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QResizeEvent>

namespace {

// Client area and children at design size, in twips.
constexpr int LargeurClient = 10260;
constexpr int HauteurClient = 4875;
constexpr int TxtZoom[] = {30, 30, 10185, 4290};
constexpr int Quitter[] = {45, 4365, 10155, 495};

// At the design size of 684 x 325 pixels, Quitter gives left 3, top 291, right 680 and bottom 324,
// so a rectangle 677 wide and 33 high.
QRect proportionne(const int (&design)[4], const QSize &client)
{
    const double fx = client.width() / double(LargeurClient);
    const double fy = client.height() / double(HauteurClient);
    const int left = qRound(design[0] * fx);
    const int top = qRound(design[1] * fy);
    // Right and bottom edges are scaled too, so neighbours never overlap by rounding.
    const int right = qRound((design[0] + design[2]) * fx);
    const int bottom = qRound((design[1] + design[3]) * fy);
    return QRect(left, top, qMax(0, right - left), qMax(0, bottom - top));
}

} // namespace

frmZoom &frmZoom::instance()
{
    // Never destroyed: a widget must not outlive QApplication's teardown.
    static frmZoom *const partagee = new frmZoom;
    return *partagee;
}

frmZoom::frmZoom()
    : QDialog(nullptr)
{
    setObjectName(QStringLiteral("frmZoom"));
    setWindowTitle(QStringLiteral("Zoom"));
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    setSizeGripEnabled(true);

    txtZoom = new QPlainTextEdit(this);
    txtZoom->setObjectName(QStringLiteral("txtZoom"));
    txtZoom->setFont(MiseEnPage::policeArial());
    txtZoom->setReadOnly(true);
    txtZoom->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    txtZoom->setPlainText(QStringLiteral("Alerte"));
    // Must follow the creation of txtZoom: only children that already exist get the menu filter.
    MenuTexteFrancais::installerDans(this);

    cdmGestionAlertes = new QPushButton(QStringLiteral(" &Quitter"), this);
    cdmGestionAlertes->setObjectName(QStringLiteral("cdmGestionAlertes"));
    cdmGestionAlertes->setFont(MiseEnPage::policeArial());
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter could then close
    // the box.
    cdmGestionAlertes->setAutoDefault(false);
    connect(cdmGestionAlertes, &QPushButton::clicked, this, [this] { cdmGestionAlertes_Click(); });

    setMinimumSize(Twips::px(LargeurClient) / 4, Twips::px(HauteurClient) / 4);
    resize(Twips::px(LargeurClient), Twips::px(HauteurClient));
    // A hidden widget gets its resize event only when shown, so the children are placed here once.
    placerEnfants();
}

void frmZoom::InitTexte(const QString &strTexte)
{
    txtZoom->setPlainText(TexteBorne::borne(strTexte));
}

// Ends exec() but destroys nothing: the shared instance is ready for the next text.
void frmZoom::cdmGestionAlertes_Click()
{
    close();
}

void frmZoom::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    placerEnfants();
}

void frmZoom::placerEnfants()
{
    txtZoom->setGeometry(proportionne(TxtZoom, size()));
    cdmGestionAlertes->setGeometry(proportionne(Quitter, size()));
}
