#include "MenuTexteFrancais.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTranslator>

#include <memory>

namespace {

// Qt's own French texts (Debian's qt6-translations-l10n), in a translator of
// ours that is never installed: a host's own windows keep their language.
const QTranslator *traducteurQt()
{
    static QTranslator traducteur;
    static const bool charge =
        traducteur.load(QStringLiteral("qtbase_fr"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    return charge ? &traducteur : nullptr;
}

// Used when Qt's file is absent.
struct Traduction {
    const char *anglais, *francais;
};
const Traduction Traductions[] = {
    {"&Undo", "&Annuler"},
    {"&Redo", "&Rétablir"},
    {"Cu&t", "Co&uper"},
    {"&Copy", "&Copier"},
    {"&Paste", "C&oller"},
    {"Delete", "&Supprimer"},
    {"Select All", "Tout &sélectionner"},
    {"Copy &Link Location", "Copier l'&adresse du lien"},
};

// Watches the widget that receives the request (a plain text box's viewport)
// and shows the menu of the box that owns it.
class FiltreMenu : public QObject {
public:
    explicit FiltreMenu(QWidget *boite) : QObject(boite), m_boite(boite) {}

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::ContextMenu)
            return false;
        const auto *demande = static_cast<QContextMenuEvent *>(event);
        std::unique_ptr<QMenu> menu;
        const char *contexte = "QLineEdit";
        if (auto *ligne = qobject_cast<QLineEdit *>(m_boite)) {
            menu.reset(ligne->createStandardContextMenu());
        } else if (auto *texte = qobject_cast<QPlainTextEdit *>(m_boite)) {
            menu.reset(texte->createStandardContextMenu(demande->pos()));
            contexte = "QWidgetTextControl"; // where Qt's plain text menu takes its texts
        }
        if (!menu)
            return false;
        MenuTexteFrancais::traduire(menu.get(), contexte);
        menu->exec(demande->globalPos());
        return true;
    }

private:
    QWidget *m_boite;
};

} // namespace

void MenuTexteFrancais::traduire(QMenu *menu, const char *contexte)
{
    const QTranslator *qt = traducteurQt();
    for (QAction *action : menu->actions()) {
        // The shortcut follows a Tab; it is kept as Qt wrote it.
        const QString texte = action->text();
        const qsizetype tab = texte.indexOf(QLatin1Char('\t'));
        const QString libelle = tab < 0 ? texte : texte.left(tab);
        for (const Traduction &t : Traductions) {
            if (libelle != QLatin1String(t.anglais))
                continue;
            QString francais = qt != nullptr ? qt->translate(contexte, t.anglais) : QString();
            if (francais.isEmpty())
                francais = QString::fromUtf8(t.francais);
            action->setText(francais + (tab < 0 ? QString() : texte.mid(tab)));
            break;
        }
    }
}

void MenuTexteFrancais::installerDans(QWidget *fenetre)
{
    for (QLineEdit *ligne : fenetre->findChildren<QLineEdit *>())
        ligne->installEventFilter(new FiltreMenu(ligne));
    for (QPlainTextEdit *texte : fenetre->findChildren<QPlainTextEdit *>())
        texte->viewport()->installEventFilter(new FiltreMenu(texte));
}
