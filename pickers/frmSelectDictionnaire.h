#pragma once

// The dialog the three dictionary pickers share: the tree rebuilt from the
// engine at every showing, the preset code and label, "&OK" and "&Annuler",
// and the comment group where the dictionary has comments.
//
// What the caller reads back (code, label):
//   "&OK" on a node            the code of the description's kind, the node's text
//   "&OK" refused (action)     "", "" and the dialog stays open
//   "&Annuler"                 "", ""
//   Escape, close box          unchanged: the preset, or "" after a refused "&OK"
// "&OK" with no selected node does nothing.

#include "AutomationError.h"
#include "DescriptionDictionnaire.h"
#include "DispositionExtensible.h"
#include "GardeErreurAutomation.h"

#include <QDialog>
#include <QString>

#include <optional>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

class frmSelectDictionnaire : public QDialog {
public:
    // Shows the dialog modally. A failure that is not an engine result (a
    // missing entry point...) closes it with nothing chosen and is thrown
    // again here, once the dialog has closed.
    int exec() override;
    void setVisible(bool visible) override;

protected:
    explicit frmSelectDictionnaire(const DescriptionDictionnaire &description);
    // The tree and the comment take the extra room; the buttons keep to the bottom.
    void resizeEvent(QResizeEvent *event) override;

    void presetCode(const QString &code) { m_code = code; }
    void presetLibelle(const QString &libelle) { m_libelle = libelle; }
    const QString &codeChoisi() const { return m_code; }
    const QString &libelleChoisi() const { return m_libelle; }

private:
    void construire();
    void Form_Load();
    void NodeClick(QTreeWidgetItem *node);
    void cmdZoomCommentaire_Click();
    void cmdOK_Click(int index);
    QTreeWidgetItem *noeudDuPreset() const;
    void reveler(QTreeWidgetItem *node);
    void afficherGroupeCommentaire(bool visible);

    const DescriptionDictionnaire &m_d;
    DispositionExtensible m_disposition;
    QString m_code;
    QString m_libelle;
    // Handlers run through it: an AutomationError closes the dialog with nothing chosen.
    GardeErreurAutomation m_garde{*this, [this] {
        m_code.clear();
        m_libelle.clear();
    }};
    bool m_selectionParCode = false;

    QTreeWidget *m_arbre = nullptr;
    QLabel *imgCommentaire = nullptr;
    QLabel *lblCommentaire = nullptr;
    QToolButton *cmdZoomCommentaire = nullptr;
    QPlainTextEdit *txtCommentaire = nullptr;
    QPushButton *m_cmdOK[2] = {};
};
