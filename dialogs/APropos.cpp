/*
 * Builds one shared dialog at fixed positions and fills it again each time it goes from hidden to
 * shown. The constructor creates the widgets without any data; setVisible then calls Form_Load,
 * which asks the engine for the version and date and reads the current grid before the window
 * appears. Engine failures end in Form_Load, so the box opens even when those two fields have to
 * stay empty. The link is a plain label whose mouse events pass through eventFilter, which opens
 * the reference page on a left click.
 */
#include "APropos.h"

#include "MenuTexteFrancais.h"
#include "AccesMoteurCCAM.h"
#include "ModuleCCAM.h"
#include "OuvrirPageWeb.h"
#include "Services.h"
#include "MiseEnPage.h"
#include "Twips.h"

#include <QDate>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpression>

#ifndef CCAM_REFERENCE_URL
#error "CCAM_REFERENCE_URL must be defined by the build"
#endif

namespace {

// These sizes and the positions below are in twips and become pixels only through Twips::px and
// Twips::rect.
constexpr int LargeurClient = 6780;
constexpr int HauteurClient = 3105;
// The captions are right-aligned on one edge, a little before the boxes.
constexpr int BordDroitLegendes = 3540;

// The width follows from the left edge so that the captions share their right edge: left 1020
// gives a width of 2520 and ends at 3540. `left` must stay below BordDroitLegendes.
QLabel *legende(QWidget *parent, const char *nom, const QString &texte, int left, int top)
{
    auto *label = new QLabel(texte, parent);
    label->setObjectName(QString::fromLatin1(nom));
    label->setFont(MiseEnPage::policeArial());
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setGeometry(Twips::rect(left, top, BordDroitLegendes - left, 255));
    return label;
}

QLineEdit *boite(QWidget *parent, const char *nom, int left, int top)
{
    auto *texte = new QLineEdit(parent);
    texte->setObjectName(QString::fromLatin1(nom));
    texte->setFont(MiseEnPage::policeArial());
    texte->setReadOnly(true);
    texte->setGeometry(Twips::rect(left, top, 1815, 330));
    return texte;
}

// The engine gives the date as YYYYMMDD; any other form is shown as it came,
// so the user still sees what the base says.
QString DateEnFormatCourt(const QString &date)
{
    static const QRegularExpression huitChiffres(QStringLiteral("^[0-9]{8}$"));
    if (!huitChiffres.match(date).hasMatch())
        return date;
    // The pattern guarantees eight digits, so the slices are always numbers: "20240315" gives
    // 2024, 3 and 15.
    const QDate jour(date.left(4).toInt(), date.mid(4, 2).toInt(), date.right(2).toInt());
    // Eight digits need not make a date: "20240230" matches the pattern but has no such day, and
    // is returned unchanged.
    if (!jour.isValid())
        return date;
    return QLocale().toString(jour, QLocale::ShortFormat);
}

} // namespace

APropos &APropos::instance()
{
    // Never destroyed: a widget must not outlive QApplication's teardown.
    static APropos *const partagee = new APropos;
    return *partagee;
}

QString APropos::AdresseSiteCCAM()
{
    return QStringLiteral(CCAM_REFERENCE_URL);
}

APropos::APropos()
    : QDialog(nullptr)
{
    setObjectName(QStringLiteral("APropos"));
    setWindowTitle(QStringLiteral("A Propos de la Codification Communes des Actes Médicaux Multi-tarifs"));
    setFixedSize(Twips::px(LargeurClient), Twips::px(HauteurClient));

    Label1 = legende(this, "Label1", QStringLiteral("Version de la Base CCAM :"), 1020, 360);
    VersionTXT = boite(this, "VersionTXT", 3630, 300);
    Label2 = legende(this, "Label2", QStringLiteral("Date de la Base CCAM :"), 1290, 825);
    DateTXT = boite(this, "DateTXT", 3630, 780);
    Label3 = legende(this, "Label3", QStringLiteral("Grille Tarifaire CCAM :"), 1395, 1335);
    tXtGrille = boite(this, "tXtGrille", 3600, 1290);
    MenuTexteFrancais::installerDans(this);

    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setFont(MiseEnPage::policeArial());
    cmdOK->setGeometry(Twips::rect(2520, 1965, 1725, 465));
    cmdOK->setDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });

    lblLienSiteCCAM = new QLabel(this);
    lblLienSiteCCAM->setObjectName(QStringLiteral("lblLienSiteCCAM"));
    lblLienSiteCCAM->setFont(MiseEnPage::policeArial());
    lblLienSiteCCAM->setAlignment(Qt::AlignCenter);
    lblLienSiteCCAM->setWordWrap(true);
    lblLienSiteCCAM->setStyleSheet(QStringLiteral("color: rgb(0, 0, 255);"));
    lblLienSiteCCAM->setCursor(Qt::PointingHandCursor);
    lblLienSiteCCAM->setGeometry(Twips::rect(45, 2595, 6675, 540));
    // The address never breaks inside: when the text needs two lines, the
    // address goes whole onto the second.
    const QString legendeLien = QStringLiteral("Consultez le sîte Web de la CCAM : ");
    // The measure uses the label's own font and width, so setFont and setGeometry must come before
    // it.
    if (QFontMetrics(lblLienSiteCCAM->font()).horizontalAdvance(legendeLien + AdresseSiteCCAM())
        <= lblLienSiteCCAM->width()) {
        lblLienSiteCCAM->setText(legendeLien + AdresseSiteCCAM());
    } else {
        // The line break needs rich text, so both parts are escaped: an "&" in the address would
        // otherwise be read as markup.
        lblLienSiteCCAM->setTextFormat(Qt::RichText);
        lblLienSiteCCAM->setText(legendeLien.toHtmlEscaped() + QStringLiteral("<br>")
                                 + AdresseSiteCCAM().toHtmlEscaped());
    }
    // QLabel has no clicked signal; the filter brings its mouse events to eventFilter.
    lblLienSiteCCAM->installEventFilter(this);
}

void APropos::setVisible(bool visible)
{
    // show() and exec() both come through here. Without the isVisible test, a call on a box
    // already open would query the engine again.
    if (visible && !isVisible())
        Form_Load();
    QDialog::setVisible(visible);
}

void APropos::Form_Load()
{
    QString version;
    QString date;
    try {
        const int32_t resultat = ccam_K4::Version_CCAM_K4(version, date);
        // After a refused result neither text is kept, so the box never shows a version without
        // knowing that its date is good.
        if (!SansErreur(resultat, QString())) {
            version.clear();
            date.clear();
        }
    } catch (const AutomationError &erreur) {
        // Nothing may be thrown through the event loop that shows this box:
        // a missing engine or entry point is reported here and the box opens empty.
        Services::messages().afficher(ServiceMessages::Icone::Critique, QStringLiteral("Anomalie ()"),
                                      QStringLiteral("Erreur n°%1\r\n%2").arg(erreur.code()).arg(erreur.texte()));
        version.clear();
        date.clear();
    }
    VersionTXT->setText(version);
    DateTXT->setText(date.isEmpty() ? QString() : DateEnFormatCourt(date));
    // Read at each loading, because the shared box outlives a change of grid.
    tXtGrille->setText(ModuleCCAM::gGrilleTarifaire);
}

void APropos::cmdOK_Click()
{
    // Closing only hides the box: delete-on-close is not set here, so the shared instance can be
    // shown again.
    close();
}

void APropos::lblLienSiteCCAM_Click()
{
    OuvrirPageWeb(AdresseSiteCCAM());
}

bool APropos::eventFilter(QObject *objet, QEvent *event)
{
    if (objet == lblLienSiteCCAM && event->type() == QEvent::MouseButtonRelease) {
        const auto *souris = static_cast<QMouseEvent *>(event);
        // The label keeps the mouse from press to release, so a release can arrive from outside
        // it. Testing the position lets the user cancel by dragging away before letting go.
        if (souris->button() == Qt::LeftButton && lblLienSiteCCAM->rect().contains(souris->position().toPoint())) {
            lblLienSiteCCAM_Click();
            return true;
        }
    }
    return QDialog::eventFilter(objet, event);
}
