/*
 * Drives the demo window and the control's dialogs without a user and saves the stages as PNG
 * files. EcrireCaptures checks the font, the folder and the configuration, installs its own
 * message and frequent-act services, then calls Start up to three times. Start blocks while its
 * dialog is open, so a Sequence is armed before each call: its timer ticks inside the nested event
 * loops, waits for the expected window, acts on it and moves to the next step. Once Start has
 * returned, echec() and terminee() tell how the route ended. Success also requires the validated
 * act to come back and no message box.
 */
#include "Captures.h"

#include "ActeDemonstration.h"
#include "FenetreDemo.h"
#include "MessagesConsole.h"
#include "PoliceReelle.h"
#include "Services.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGroupBox>
#include <QHelpEvent>
#include <QPainter>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTextEdit>

#include <algorithm>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {

// Returned by EcrireCaptures as its int result; 1 is not used.
enum CodeSortie {
    Reussi = 0,
    PoliceAbsente = 2,
    EcritureImpossible = 3,
    BaseIntrouvable = 4,
    ParcoursEchoue = 5,
};

// Counted from the moment the previous step acted: a step whose window is still missing after 20 s
// fails the sequence. With a tick every 50 ms, the four ticks needed before acting span about 150
// ms from the first to the last.
constexpr int DelaiEtapeMs = 20000;
constexpr int PasMs = 50;
// Ticks a window stays up before it is grabbed, so it has laid out and painted.
constexpr int TicksAvantCapture = 4;
// The sample's radiologists, restricted to a list of acts.
constexpr int SpecialiteAvecListe = 6;
// Acts of the sample whose label begins with "écho": more than one page.
constexpr int LignesPasAPas = 14;
// The selection dialog enlarged, as on a larger screen.
constexpr QSize TailleAgrandie(1200, 900);

void erreur(const QString &texte)
{
    std::fprintf(stderr, "ccam-demo: %s\n", qUtf8Printable(texte));
}

// A hidden window of that name is passed over, so a dialog that exists but is not open does not
// count.
QWidget *fenetreVisible(const QString &nom)
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->objectName() == nom && w->isVisible())
            return w;
    }
    return nullptr;
}

// Accepts a null window and returns null for it, so callers need test only the result.
template <typename T>
T *enfant(QWidget *fenetre, const char *nom)
{
    return fenetre == nullptr ? nullptr : fenetre->findChild<T *>(QString::fromLatin1(nom));
}

// Text of a value control of the detail panel, whatever kind it is.
QString texteDe(QWidget *fenetre, const char *nom)
{
    QWidget *w = enfant<QWidget>(fenetre, nom);
    // The casts are tried in turn because these classes share no text accessor. A missing control
    // gives the same empty string as an empty one, which the callers treat as a failure.
    if (auto *l = qobject_cast<QLabel *>(w))
        return l->text();
    if (auto *t = qobject_cast<QPlainTextEdit *>(w))
        return t->toPlainText();
    if (auto *t = qobject_cast<QTextEdit *>(w))
        return t->toPlainText();
    if (auto *t = qobject_cast<QLineEdit *>(w))
        return t->text();
    return QString();
}

// Clicks later, from the event loop: the button may open a modal dialog whose
// exec() must not block the sequence that clicked it.
bool cliquerPlusTard(QWidget *fenetre, const char *nom)
{
    QPointer<QAbstractButton> bouton = enfant<QAbstractButton>(fenetre, nom);
    if (bouton == nullptr)
        return false;
    // The button is also the timer's context object: if it is destroyed first, the click is
    // dropped. The true returned below therefore means that the button was found, not that it was
    // clicked.
    QTimer::singleShot(0, bouton, [bouton] {
        if (bouton)
            bouton->click();
    });
    return true;
}

// The steps through the nested modal dialogs Start opens, run by a timer that
// keeps ticking inside each dialog's own event loop.
class Sequence {
public:
    // Selects the list of steps that demarrer builds.
    enum class Parcours { Principal, Specialite, ActesHabituels };

    Sequence(const QDir &dossier, const QString &code, Parcours parcours = Parcours::Principal)
        : m_dossier(dossier), m_code(code), m_parcours(parcours) {}

    // To be called before Start, which does not return until the dialog closes. Call it once per
    // object: another call would connect tic a second time and double the ticks.
    void demarrer()
    {
        m_etapes = m_parcours == Parcours::Principal    ? etapes()
                   : m_parcours == Parcours::Specialite ? etapesSpecialite()
                                                        : etapesActesHabituels();
        m_etape = 0;
        m_ticks = 0;
        m_chrono.start();
        QObject::connect(&m_minuterie, &QTimer::timeout, &m_minuterie, [this] { tic(); });
        m_minuterie.start(PasMs);
    }
    // Called as soon as Start has returned, so that no later tick acts on a window of the next
    // route.
    void arreter() { m_minuterie.stop(); }

    bool enregistrer(QWidget *fenetre, const QString &fichier) { return enregistrer(fenetre->grab(), fichier); }
    // Prints the path of each picture written on stdout. A failure is also remembered in
    // m_ecritureImpossible, so that the exit code can tell a write error from a failed route. It
    // does not need the timer, so it still works after arreter.
    bool enregistrer(const QPixmap &image, const QString &fichier)
    {
        const QString chemin = m_dossier.filePath(fichier);
        if (!image.save(chemin, "PNG")) {
            erreur(QStringLiteral("impossible d'écrire %1").arg(chemin));
            m_ecritureImpossible = true;
            return false;
        }
        std::fprintf(stdout, "%s\n", qUtf8Printable(chemin));
        return true;
    }

    QString echec() const { return m_echec; }
    // True only when the last step has acted and succeeded: a failure moves m_etape far past the
    // end, where the two are no longer equal.
    bool terminee() const { return m_etape == m_etapes.size(); }
    bool ecritureImpossible() const { return m_ecritureImpossible; }

private:
    struct Etape {
        const char *attente;                    // what the step waits for
        std::function<QWidget *()> prete;       // the window to act on, once it is there
        std::function<bool(QWidget *)> agir;    // false: the sequence fails
    };

    void tic()
    {
        // Covers the ticks that follow the last step as well as those that follow a failure.
        if (m_etape >= m_etapes.size())
            return;
        const Etape etape = m_etapes[m_etape];
        QWidget *fenetre = etape.prete();
        if (fenetre == nullptr) {
            // The ticks must be consecutive: a window that disappears starts the count again.
            m_ticks = 0;
            if (m_chrono.elapsed() > DelaiEtapeMs)
                abandonner(QStringLiteral("délai dépassé en attendant %1").arg(QString::fromUtf8(etape.attente)));
            return;
        }
        if (++m_ticks < TicksAvantCapture)
            return;
        m_ticks = 0;
        m_chrono.restart();
        // Moved on before agir runs, so a tick that arrives in an event loop opened by the action
        // meets the next step and does not run this one twice.
        ++m_etape;
        if (!etape.agir(fenetre))
            abandonner(QStringLiteral("échec à l'étape « %1 »").arg(QString::fromUtf8(etape.attente)));
    }

    // Closes every modal window so that Start returns and the run can end.
    void abandonner(const QString &raison)
    {
        // The first reason is kept, since the retry below calls this method again with it.
        if (m_echec.isEmpty())
            m_echec = raison;
        // Beyond the end of the step lists: tic then returns at once and terminee() stays false.
        m_etape = 1000;
        // Closes the dialogs from the top down, from the event loop and not from within the
        // failing step. A window still active after close() has refused it, and the break avoids
        // an endless loop.
        QTimer::singleShot(0, [] {
            while (QWidget *modale = QApplication::activeModalWidget()) {
                modale->close();
                if (QApplication::activeModalWidget() == modale)
                    break;
            }
        });
        // Looks again one tick later and starts over while a modal window remains, since an outer
        // dialog may only be closable once the inner one has returned.
        QTimer::singleShot(PasMs, [this] {
            if (QApplication::activeModalWidget() != nullptr)
                abandonner(m_echec);
        });
    }

    // Each action opens, fills or closes what the next step waits for, so the steps cannot be
    // reordered on their own. The steps that open a box are followed by one that waits for the
    // selection dialog to be active again.
    std::vector<Etape> etapes()
    {
        auto selection = [] { return fenetreVisible(QStringLiteral("frmSelectCCAM")); };
        // Visibility alone is not enough: the selection dialog stays visible behind a box, and
        // clicking it then would be blocked by the modal window.
        auto seule = [selection]() -> QWidget * {
            // Back in the selection dialog once the box above it has closed.
            QWidget *s = selection();
            return s != nullptr && QApplication::activeModalWidget() == s ? s : nullptr;
        };
        return {
            {"le dialogue de sélection", seule,
             [this](QWidget *s) {
                 // Checked before the grab, so that a picture of the wrong act or of an empty
                 // panel is not written.
                 if (!verifierSelection(s) || !enregistrer(s, QStringLiteral("selection.png")))
                     return false;
                 return montrerBulle(s);
             }},
            {"la bulle d'un libellé coupé", [] { return bulleVisible(); },
             [this](QWidget *bulle) {
                 // The window received here is the tooltip, so the dialog is looked up again.
                 QWidget *s = fenetreVisible(QStringLiteral("frmSelectCCAM"));
                 if (s == nullptr || !enregistrer(avecBulle(s, bulle), QStringLiteral("selection-bulle.png")))
                     return false;
                 return cliquerPlusTard(s, "cmdAPropos");
             }},
            {"la boîte A Propos", [] { return fenetreVisible(QStringLiteral("APropos")); },
             [this](QWidget *a) { return enregistrer(a, QStringLiteral("about.png")) && cliquerPlusTard(a, "cmdOK"); }},
            {"le retour de la boîte A Propos", seule, [](QWidget *s) { return cliquerPlusTard(s, "cmdZoomNote"); }},
            {"le zoom de la note", [] { return fenetreVisible(QStringLiteral("frmZoom")); },
             [this](QWidget *z) {
                 return enregistrer(z, QStringLiteral("zoom.png")) && cliquerPlusTard(z, "cdmGestionAlertes");
             }},
            {"le retour du zoom", seule, [](QWidget *s) { return chercherPasAPas(s); }},
            {"la liste Pas à pas remplie", [seule]() -> QWidget * {
                 // Returning null while the list is filling puts the filling under the same 20 s
                 // limit as a missing window. Three rows are the minimum because the action clicks
                 // row 2, the third. Fewer than 14 rows are accepted once Timer_CCAM has stopped.
                 QWidget *s = seule();
                 auto *liste = enfant<QTreeView>(s, "fpListeCCAMPasaPAS");
                 auto *sondage = s == nullptr ? nullptr : s->findChild<QTimer *>(QStringLiteral("Timer_CCAM"));
                 if (liste == nullptr || sondage == nullptr || liste->model()->rowCount() < 3)
                     return nullptr;
                 // Two pages on the sample, or all there is.
                 return liste->model()->rowCount() >= LignesPasAPas || !sondage->isActive() ? s : nullptr;
             },
             [](QWidget *s) { return cliquerLigne(enfant<QTreeView>(s, "fpListeCCAMPasaPAS"), 2); }},
            {"la ligne choisie dans Pas à pas", seule,
             [this](QWidget *s) {
                 // The picture is taken before chercherLexico, which switches the dialog to
                 // another list.
                 return panneauRempli(s) && enregistrer(s, QStringLiteral("pas-a-pas.png")) && chercherLexico(s);
             }},
            {"la liste Lexico triée", seule,
             [this](QWidget *s) {
                 if (!panneauRempli(s) || !enregistrer(s, QStringLiteral("lexico.png")))
                     return false;
                 // The same list on a larger screen, then back to the design
                 // size, which the dialog would otherwise keep.
                 s->resize(TailleAgrandie);
                 // The result is held until the size has been restored, so a failed write does not
                 // leave the dialog enlarged.
                 const bool agrandi = enregistrer(s, QStringLiteral("lexico-agrandi.png"));
                 s->resize(s->minimumSize());
                 if (!agrandi)
                     return false;
                 enfant<QAbstractButton>(s, "optSearch(3)")->click();
                 return cliquerPlusTard(s, "RechercheApprofondieTopographie(0)");
             }},
            // The code's letters picked in the three dictionaries: E B, Q, M.
            {"le sélecteur des topographies", [] { return fenetreVisible(QStringLiteral("frmSelectTopographie")); },
             [this](QWidget *d) {
                 // The key "EB" supplies the first two letters of the code that is checked after
                 // the third picker.
                 return choisirNoeud(d, "EB") && enregistrer(d, QStringLiteral("topographie.png")) &&
                        cliquerPlusTard(d, "cmdOK(0)");
             }},
            {"le retour du sélecteur des topographies", seule,
             [](QWidget *s) { return cliquerPlusTard(s, "RechercheeApprofondieAction(0)"); }},
            {"le sélecteur des actions", [] { return fenetreVisible(QStringLiteral("frmSelectAction")); },
             [this](QWidget *d) {
                 // The empty key makes choisirNoeud search by action instead, here for "Q".
                 return choisirNoeud(d, QString(), QStringLiteral("Q")) && enregistrer(d, QStringLiteral("action.png")) &&
                        cliquerPlusTard(d, "cmdOK(0)");
             }},
            {"le retour du sélecteur des actions", seule,
             [](QWidget *s) { return cliquerPlusTard(s, "RechercheApprofondieVoieAcces(0)"); }},
            {"le sélecteur des modes d'accès", [] { return fenetreVisible(QStringLiteral("frmSelectModeAcces")); },
             [this](QWidget *d) {
                 return choisirNoeud(d, "M") && enregistrer(d, QStringLiteral("mode-acces.png")) &&
                        cliquerPlusTard(d, "cmdOK(0)");
             }},
            {"le retour du sélecteur des modes d'accès", seule,
             [](QWidget *s) {
                 auto *code = enfant<QLineEdit>(s, "txtCodeRecherche");
                 // Proves that the three pickers each handed back their choice: "EB", "Q" and "M"
                 // must read "E B Q M" before the search is run.
                 if (code == nullptr || code->text() != QLatin1String("E B Q M")) {
                     erreur(QStringLiteral("le code de synthèse n'est pas E B Q M"));
                     return false;
                 }
                 enfant<QAbstractButton>(s, "BoutonRechercheSynthese")->click();
                 // Active again, so that the click on a row takes the focus
                 // from the entry box, as the user's click on the picker's
                 // button would have.
                 QApplication::setActiveWindow(s);
                 return true;
             }},
            {"la liste Synthèse du code remplie", seule,
             [](QWidget *s) {
                 // What the window does with a real click; an event sent
                 // to the list does not move the focus.
                 auto *liste = enfant<QTreeView>(s, "fpListeSyntheseCCAM");
                 if (liste != nullptr)
                     liste->setFocus(Qt::MouseFocusReason);
                 return cliquerLigne(liste, 0);
             }},
            {"la ligne choisie dans Synthèse du code", seule,
             [this](QWidget *s) {
                 if (!panneauRempli(s) || !enregistrer(s, QStringLiteral("synthese.png")))
                     return false;
                 // Back to the host's act in the tree, which the dialog
                 // validates: the tree highlights the act chosen last, not it.
                 enfant<QAbstractButton>(s, "optSearch(0)")->click();
                 auto *arbre = enfant<QTreeWidget>(s, "treCCAM");
                 QTreeWidgetItem *feuille = nullptr;
                 // Stops at the first item whose text begins with the act's code; the step fails
                 // if the tree holds none.
                 for (QTreeWidgetItemIterator it(arbre); *it && !feuille; ++it)
                     if ((*it)->text(0).startsWith(m_code))
                         feuille = *it;
                 if (feuille == nullptr)
                     return false;
                 arbre->scrollToItem(feuille);
                 // The item is scrolled into view first, since the click is aimed at its place in
                 // the viewport.
                 cliquer(arbre->viewport(), arbre->visualItemRect(feuille).center());
                 // Leaves by the button that validates, whereas the two other routes leave by
                 // cmdAnnuler(0).
                 return cliquerPlusTard(s, "cmdAnnuler(1)");
             }},
        };
    }

    // The specialty's acts in the lexical list, then "&Annuler".
    std::vector<Etape> etapesSpecialite()
    {
        auto seule = []() -> QWidget * {
            QWidget *s = fenetreVisible(QStringLiteral("frmSelectCCAM"));
            return s != nullptr && QApplication::activeModalWidget() == s ? s : nullptr;
        };
        return {
            {"le dialogue de sélection avec sa spécialité", seule,
             [this](QWidget *s) {
                 auto *bouton = enfant<QAbstractButton>(s, "cmdSearchCCAMParSpecialite");
                 // Tested before the picture, so that a dialog without the specialty frame fails
                 // with its own message and not with a misleading image.
                 if (bouton == nullptr || !bouton->isVisible()) {
                     erreur(QStringLiteral("le cadre de la spécialité n'est pas affiché"));
                     return false;
                 }
                 if (!enregistrer(s, QStringLiteral("selection-specialite.png")))
                     return false;
                 // Clicked directly, not through the event loop: row 1 is chosen on the next line,
                 // so the list must already hold two acts when click() returns.
                 bouton->click();
                 return cliquerLigne(enfant<QTreeView>(s, "fpListeLexicoCCAM"), 1);
             }},
            {"la liste de la spécialité", seule,
             [this](QWidget *s) {
                 return panneauRempli(s) && enregistrer(s, QStringLiteral("specialite.png")) &&
                        cliquerPlusTard(s, "cmdAnnuler(0)");
             }},
        };
    }

    // With no act from the host: "Pas à pas" on the practitioner's acts, a
    // favourite starred; then "&Annuler".
    std::vector<Etape> etapesActesHabituels()
    {
        auto seule = []() -> QWidget * {
            QWidget *s = fenetreVisible(QStringLiteral("frmSelectCCAM"));
            return s != nullptr && QApplication::activeModalWidget() == s ? s : nullptr;
        };
        return {
            {"la liste des actes habituels", seule,
             [this](QWidget *s) {
                 auto *liste = enfant<QTreeView>(s, "fpListeCCAMPasaPAS");
                 auto *option = enfant<QAbstractButton>(s, "optSearch(2)");
                 // Only observes: the dialog must have opened on this mode by itself, since no
                 // step selects it. Two rows and the exact heading show that the list comes from
                 // the store of frequent acts.
                 if (liste == nullptr || option == nullptr || !option->isChecked() ||
                     liste->model()->rowCount() < 2 ||
                     liste->model()->headerData(0, Qt::Horizontal).toString().trimmed() !=
                         QStringLiteral("Vos actes habituels")) {
                     erreur(QStringLiteral("le dialogue ne s'est pas ouvert sur les actes habituels"));
                     return false;
                 }
                 bool etoile = false;
                 // A star is recognised by the presence of a decoration in the first column; which
                 // icon it is does not matter.
                 for (int r = 0; r < liste->model()->rowCount(); ++r)
                     etoile = etoile || !liste->model()->index(r, 0).data(Qt::DecorationRole).isNull();
                 if (!etoile) {
                     erreur(QStringLiteral("aucun favori étoilé dans les actes habituels"));
                     return false;
                 }
                 return enregistrer(s, QStringLiteral("actes-habituels.png")) && cliquerPlusTard(s, "cmdAnnuler(0)");
             }},
        };
    }

    static QWidget *bulleVisible()
    {
        // QTipLabel is the private class Qt uses for tooltips, so it can only be recognised by its
        // class name.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->inherits("QTipLabel") && w->isVisible())
                return w;
        return nullptr;
    }

    // Rests the pointer, as a tooltip event, on the first row of the tree
    // that its view shows only in part.
    static bool montrerBulle(QWidget *s)
    {
        auto *arbre = enfant<QTreeWidget>(s, "treCCAM");
        if (arbre == nullptr)
            return false;
        QWidget *vue = arbre->viewport();
        // Starts from the row at the top of the viewport and goes down the displayed rows,
        // stopping at the first that begins below the visible part.
        for (QTreeWidgetItem *n = arbre->itemAt(2, 2); n != nullptr; n = arbre->itemBelow(n)) {
            const QRect place = arbre->visualItemRect(n);
            if (place.top() >= vue->height())
                break;
            // A row is cut when its left edge plus the width of its text passes the edge of the
            // view: 60 + 300 = 360 in a view 340 wide. The pointer then goes to x = 100, 40 pixels
            // into the text; a negative left edge counts as 0, and the result is kept inside the
            // view.
            if (place.left() + arbre->fontMetrics().horizontalAdvance(n->text(0)) > vue->width()) {
                const QPoint ici(std::min(std::max(place.left(), 0) + 40, vue->width() - 1), place.center().y());
                QHelpEvent aide(QEvent::ToolTip, ici, vue->mapToGlobal(ici));
                // Only asks for the tooltip; the next step waits until it is visible.
                QApplication::sendEvent(vue, &aide);
                return true;
            }
        }
        erreur(QStringLiteral("aucun libellé coupé dans la partie visible de l'arbre"));
        return false;
    }

    // The dialog with the tooltip drawn where it stands over it, on a
    // canvas wide enough for both: a tooltip may reach beyond the window.
    static QPixmap avecBulle(QWidget *s, QWidget *bulle)
    {
        // Both rectangles are in the dialog's coordinates. A dialog of 800 x 600 with a tooltip of
        // 200 x 20 at (700, -10) needs a canvas of 900 x 610; subtracting the corner (0, -10) puts
        // the dialog at (0, 10) and the tooltip at (700, 0).
        const QRect fenetre(QPoint(0, 0), s->size());
        const QRect place(s->mapFromGlobal(bulle->mapToGlobal(QPoint(0, 0))), bulle->size());
        const QRect tout = fenetre.united(place);
        QPixmap image(tout.size());
        // Fills the parts that neither picture covers, as the canvas has no defined content of its
        // own.
        image.fill(s->palette().color(QPalette::Window).darker(115));
        QPainter peintre(&image);
        peintre.drawPixmap(fenetre.topLeft() - tout.topLeft(), s->grab());
        peintre.drawPixmap(place.topLeft() - tout.topLeft(), bulle->grab());
        return image;
    }

    // In a picker, clicks the first node of that key (Qt::UserRole), or else
    // whose action to return (Qt::UserRole + 2) is `action`, its ancestors
    // opened.
    static bool choisirNoeud(QWidget *d, const QString &cle, const QString &action = QString())
    {
        auto *arbre = d->findChild<QTreeWidget *>();
        if (arbre == nullptr)
            return false;
        std::vector<QTreeWidgetItem *> pile;
        // Pushed from last to first, here and for the children below, so that nodes leave the
        // stack in the order of the tree and the first match is the topmost one.
        for (int i = arbre->topLevelItemCount() - 1; i >= 0; --i)
            pile.push_back(arbre->topLevelItem(i));
        while (!pile.empty()) {
            QTreeWidgetItem *n = pile.back();
            pile.pop_back();
            const bool trouve = cle.isEmpty() ? n->data(0, Qt::UserRole + 2).toString() == action
                                              : n->data(0, Qt::UserRole).toString() == cle;
            if (trouve) {
                // An item inside a closed branch has no rectangle to click, so its ancestors are
                // opened before its position is asked for.
                for (QTreeWidgetItem *p = n->parent(); p; p = p->parent())
                    p->setExpanded(true);
                arbre->scrollToItem(n, QAbstractItemView::PositionAtCenter);
                cliquer(arbre->viewport(), arbre->visualItemRect(n).center());
                // Trusts the selection and not the click: if the click selected nothing, the step
                // fails.
                return !arbre->selectedItems().isEmpty();
            }
            for (int i = n->childCount() - 1; i >= 0; --i)
                pile.push_back(n->child(i));
        }
        erreur(QStringLiteral("le sélecteur %1 n'a pas de nœud %2").arg(d->objectName(), cle + action));
        return false;
    }

    // The beginning of a label typed in "Pas à pas": its first page comes at
    // once, the next one with the list's polling.
    static bool chercherPasAPas(QWidget *s)
    {
        auto *option = enfant<QAbstractButton>(s, "optSearch(2)");
        auto *deb = enfant<QLineEdit>(s, "Deb");
        if (option == nullptr || deb == nullptr)
            return false;
        option->click();
        deb->setText(QStringLiteral("écho"));
        return true;
    }

    // Two terms in "Lexico", the list sorted by code, one row chosen.
    static bool chercherLexico(QWidget *s)
    {
        enfant<QAbstractButton>(s, "optSearch(1)")->click();
        auto *terme1 = enfant<QComboBox>(s, "DebLexico1");
        auto *terme2 = enfant<QComboBox>(s, "DebLexico2");
        auto *liste = enfant<QTreeView>(s, "fpListeLexicoCCAM");
        if (terme1 == nullptr || terme2 == nullptr || liste == nullptr)
            return false;
        terme1->setEditText(QStringLiteral("doppler"));
        terme2->setEditText(QStringLiteral("artères"));
        enfant<QAbstractButton>(s, "BoutonRechercheLexico")->click();
        QHeaderView *entete = liste->header();
        // Aims ten pixels inside the second column's heading, so that the press does not fall on
        // the border between two sections.
        cliquer(entete->viewport(), QPoint(entete->sectionViewportPosition(1) + 10, entete->height() / 2));
        // Row 1 needs at least two results. The click comes after the sort, so the act shown is
        // the second in code order.
        return liste->model()->rowCount() > 1 && cliquerLigne(liste, 1);
    }

    // Sends press and release straight to the widget and returns once both have been handled, so
    // callers can read the effect at once. The release reports no button as still held, as Qt does
    // for a real click.
    static void cliquer(QWidget *cible, const QPoint &point)
    {
        const QPointF local(point), global(cible->mapToGlobal(point));
        QMouseEvent appui(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(cible, &appui);
        QMouseEvent relache(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(cible, &relache);
    }

    // The result lists are views over a model: their rows are indexes, not items.
    static bool cliquerLigne(QTreeView *liste, int ligne)
    {
        // A null list and a row that does not exist both end as an invalid index, so the caller's
        // step fails without a click.
        const QModelIndex cellule = liste == nullptr ? QModelIndex() : liste->model()->index(ligne, 0);
        if (!cellule.isValid())
            return false;
        // Does not scroll, so it suits only rows already in view; the callers use the first three.
        cliquer(liste->viewport(), liste->visualRect(cellule).center());
        return true;
    }

    // A row of a list was clicked: the panel shows its act.
    static bool panneauRempli(QWidget *s)
    {
        if (texteDe(s, "txtLibelleLong").trimmed().isEmpty()) {
            erreur(QStringLiteral("le panneau de détail ne montre pas l'acte de la liste"));
            return false;
        }
        return true;
    }

    // The picture must show the act: its tree leaf current, the panel filled.
    bool verifierSelection(QWidget *s)
    {
        auto *arbre = enfant<QTreeWidget>(s, "treCCAM");
        const QTreeWidgetItem *courant = arbre == nullptr ? nullptr : arbre->currentItem();
        if (courant == nullptr || !courant->text(0).contains(m_code)) {
            erreur(QStringLiteral("l'arbre n'est pas ouvert sur l'acte %1").arg(m_code));
            return false;
        }
        // ActeDemonstration chose an act with a note, a price and a grouping, so an empty field
        // here means that the dialog did not load it.
        for (const char *nom : {"txtLibelleLong", "txtNote", "LblLibellePrix", "LblLibelleRegroupement"}) {
            if (texteDe(s, nom).trimmed().isEmpty()) {
                erreur(QStringLiteral("le panneau de détail n'affiche rien dans %1").arg(QLatin1String(nom)));
                return false;
            }
        }
        return true;
    }

    QDir m_dossier;
    QString m_code;
    Parcours m_parcours;
    std::vector<Etape> m_etapes;
    QTimer m_minuterie;
    QElapsedTimer m_chrono;
    // Index of the step being waited for; unsigned like the vector's size, with which it is
    // compared.
    size_t m_etape = 0;
    int m_ticks = 0;
    QString m_echec;
    bool m_ecritureImpossible = false;
};

} // namespace

// The checks that need no window come first, each with its own exit code. The three routes then
// run in a fixed order: the last one shows the act that the main route has just recorded.
int EcrireCaptures(const QString &dossier, const QString &cheminIni, bool bavard)
{
    QString probleme;
    const QString famille = FamilleReellePourArial(probleme);
    if (famille.isEmpty()) {
        erreur(probleme);
        return PoliceAbsente;
    }
    if (bavard)
        std::fprintf(stderr, "ccam-demo: Arial dessinée avec %s\n", qUtf8Printable(famille));

    QDir cible(dossier);
    // mkpath also succeeds on a folder that already exists, so the right to write is tested apart.
    if (!QDir().mkpath(dossier) || !QFileInfo(dossier).isWritable()) {
        erreur(QStringLiteral("dossier %1 inaccessible en écriture").arg(dossier));
        return EcritureImpossible;
    }
    if (!QFileInfo::exists(cheminIni)) {
        erreur(QStringLiteral("configuration %1 introuvable").arg(cheminIni));
        return BaseIntrouvable;
    }

    // Nobody answers boxes here: they are written out, and any of them fails the run.
    auto messages = std::make_unique<MessagesConsole>();
    // Ownership passes to Services on the next line; this pointer serves only to read the boxes at
    // the end, before the service is replaced.
    MessagesConsole *boites = messages.get();
    Services::installer(std::move(messages));

    // A store of this run's own, never the user's: the pictures show the same
    // acts on every machine.
    QTemporaryDir magasin;
    if (!magasin.isValid()) {
        erreur(QStringLiteral("dossier temporaire impossible pour les actes fréquents"));
        return EcritureImpossible;
    }
    Services::installer(Services::actesFrequentsSQLite(magasin.filePath(QStringLiteral("actes-frequents.sqlite"))));
    // Declared after the temporary folder, so it runs before the folder is removed on each return
    // from here on: the store is given up while its file still exists.
    const auto rendreMagasin = qScopeGuard([] { Services::installer(std::unique_ptr<ServiceActesFrequents>()); });

    FenetreDemo fenetre(cheminIni);
    const QString grille = fenetre.propriete("GrilleTarifaire").toString();
    // Uses the price grid of the window and today's date, so that the act found has a price under
    // the settings the demo shows.
    const QString code = ActeDemonstration(cheminIni, grille, QDate::currentDate().toString(QStringLiteral("yyyyMMdd")),
                                           probleme);
    if (code.isEmpty()) {
        erreur(probleme);
        return BaseIntrouvable;
    }
    if (bavard)
        std::fprintf(stderr, "ccam-demo: acte de démonstration %s\n", qUtf8Printable(code));
    fenetre.show();

    // First a practitioner whose specialty has a list of acts.
    {
        // The act's code is not set yet: this route starts from the specialty alone.
        fenetre.definir("SpecialitePraticien", SpecialiteAvecListe);
        Sequence specialite(cible, code, Sequence::Parcours::Specialite);
        specialite.demarrer();
        // Returns only when the dialog has closed; in between, the sequence's timer does the work.
        fenetre.appeler(QStringLiteral("Start"));
        specialite.arreter();
        // Two ways to fail: a step gave a reason, or Start returned early with steps left and no
        // reason recorded, which needs a message of its own.
        if (!specialite.echec().isEmpty() || !specialite.terminee()) {
            erreur(specialite.echec().isEmpty() ? QStringLiteral("la liste de la spécialité n'a pas été parcourue")
                                                : specialite.echec());
            Services::installer(std::unique_ptr<ServiceMessages>());
            return specialite.ecritureImpossible() ? EcritureImpossible : ParcoursEchoue;
        }
        // Restored so that the main route is not limited to the list of that specialty.
        fenetre.definir("SpecialitePraticien", FenetreDemo::SpecialiteParDefaut);
    }
    fenetre.definir("CodeCCAMSelected", code);

    Sequence sequence(cible, code);
    sequence.demarrer();
    fenetre.appeler(QStringLiteral("Start"));
    sequence.arreter();

    int sortie = Reussi;
    if (!sequence.echec().isEmpty()) {
        erreur(sequence.echec());
        sortie = sequence.ecritureImpossible() ? EcritureImpossible : ParcoursEchoue;
    } else if (!sequence.terminee()) {
        erreur(QStringLiteral("Start est revenu sans que le dialogue de sélection ait été parcouru"));
        sortie = ParcoursEchoue;
    }
    // Trimmed because the code may come back padded with blanks.
    if (sortie == Reussi && fenetre.propriete("CodeCCAMSelected").toString().trimmed() != code) {
        erreur(QStringLiteral("Start n'a pas rendu l'acte validé %1").arg(code));
        sortie = ParcoursEchoue;
    }
    // Lets pending repaints of the host window run before it is grabbed.
    QApplication::processEvents();
    // Taken even after a failed route, to show the state it ended in, but a write error does not
    // replace an earlier exit code.
    if (!sequence.enregistrer(&fenetre, QStringLiteral("demo-host.png")) && sortie == Reussi)
        sortie = EcritureImpossible;
    // The practitioner's acts, from the store of this run: the act just
    // validated, two more of the sample, one of them a favourite.
    if (sortie == Reussi) {
        const QDate jour = QDate::currentDate();
        // These two acts guarantee the two rows that the step requires, beside the one Start
        // recorded on validation.
        for (const char *autre : {"AAFA001", "AAFA001", "AAQP350"})
            Services::actesFrequents().enregistrer(QString::fromLatin1(autre), jour);
        Services::actesFrequents().marquerFavori(QStringLiteral("AAQP350"), true);
        // An empty code is what this route needs: its only step expects the dialog to open on the
        // frequent acts.
        fenetre.definir("CodeCCAMSelected", QString());
        Sequence habituels(cible, code, Sequence::Parcours::ActesHabituels);
        habituels.demarrer();
        fenetre.appeler(QStringLiteral("Start"));
        habituels.arreter();
        if (!habituels.echec().isEmpty() || !habituels.terminee()) {
            erreur(habituels.echec().isEmpty() ? QStringLiteral("les actes habituels n'ont pas été montrés")
                                               : habituels.echec());
            sortie = habituels.ecritureImpossible() ? EcritureImpossible : ParcoursEchoue;
        }
    }
    // Looked at only when all else succeeded, so that a more precise failure keeps its exit code.
    if (sortie == Reussi && !boites->affiches().isEmpty()) {
        erreur(QStringLiteral("%1 boîte(s) de message pendant le parcours").arg(boites->affiches().size()));
        sortie = ParcoursEchoue;
    }
    Services::installer(std::unique_ptr<ServiceMessages>());
    return sortie;
}
