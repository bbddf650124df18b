// The detail panel: what the user has just pointed at, an act or a chapter.

#include "AccesMoteurCCAM.h"
#include "ModuleCCAM.h"
#include "RecherchesDetailActe.h"
#include "TexteBorne.h"
#include "Twips.h"
#include "frmSelectCCAM.h"
#include "frmZoom.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QToolButton>

using namespace ModuleCCAM;

namespace {

void montrer(std::initializer_list<QWidget *> widgets, bool visible)
{
    for (QWidget *w : widgets)
        w->setVisible(visible);
}

} // namespace

// The same seventeen widgets that AfficheLibelleLong_Note shows and hides in five groups: long
// label, type, price, grouping and note.
std::vector<QWidget *> frmSelectCCAM::widgetsDuPanneau() const
{
    return {imgLibelleLong, lblLibelleLong, cmdZoomLibelleLong, txtLibelleLong, imgType, lblType, lblLibelleType,
            ImgPrixU, LblPrix, LblLibellePrix, ImgRegroupement, LblRegroupement, LblLibelleRegroupement, imgNote,
            lblNote, cmdZoomNote, txtNote};
}

// Moves the note group between its two places. The tops are absolute, so repeated calls do not add
// up. The text box ends at nearly the same height either way: 6330 + 1400 = 7730 twips on the long
// label's row, 7140 + 570 = 7710 below it.
void frmSelectCCAM::placerGroupeNote(bool surLigneLibelleLong)
{
    // The design top (and height) changes; the dialog's size adds its part.
    const auto placerHaut = [this](QWidget *w, int topTwips, int hauteurTwips = -1) {
        QRect place = m_disposition.conception(w);
        place.moveTop(Twips::px(topTwips));
        // The default of -1 keeps the design height; only txtNote passes one, as it alone grows or
        // shrinks.
        if (hauteurTwips >= 0)
            place.setHeight(Twips::px(hauteurTwips));
        m_disposition.redefinir(w, place);
    };
    if (surLigneLibelleLong) {
        // A chapter has no long label: its note takes both boxes' room.
        placerHaut(imgNote, 6150);
        placerHaut(lblNote, 6090);
        placerHaut(cmdZoomNote, 6030);
        placerHaut(txtNote, 6330, 1400);
    } else {
        placerHaut(imgNote, 6975);
        placerHaut(lblNote, 6915);
        placerHaut(cmdZoomNote, 6855);
        placerHaut(txtNote, 7140, 570);
    }
}

// Fills the texts first, then decides from them which groups show. With TypeCode 1, strCode is an
// act code, which fpListe_Click pads to 13 characters; with another value it is a node number in
// text form. An empty code clears the long label and the note and hides all five groups.
void frmSelectCCAM::AfficheLibelleLong_Note(const QString &strCode, int32_t TypeCode)
{
    // Cleared for both kinds of code: the chapter branch never sets a type, so the last test below
    // keeps that group hidden.
    lblLibelleType->setText(QString());
    montrer({imgType, lblType, lblLibelleType}, false);

    if (strCode.isEmpty()) {
        txtLibelleLong->setPlainText(QString());
        montrer({imgLibelleLong, lblLibelleLong, cmdZoomLibelleLong, txtLibelleLong}, false);
        txtNote->setPlainText(QString());
        montrer({imgNote, lblNote, cmdZoomNote, txtNote}, false);
        montrer({ImgPrixU, LblPrix, LblLibellePrix, ImgRegroupement, LblRegroupement, LblLibelleRegroupement}, false);
        return;
    }

    bool acte = false;
    if (TypeCode == 1) {
        txtLibelleLong->setPlainText(TexteBorne::borne(LibelleLongActe(strCode)));
        txtNote->setPlainText(TexteBorne::borne(NoteActe(strCode)));
        lblLibelleType->setText(TexteBorne::borne(LibelleTypeActe(strCode)));
        LblLibellePrix->setText(LibellePrixActe(strCode, gDateReference));
        // An empty price or grouping leaves its group as it was.
        if (!LblLibellePrix->text().isEmpty())
            montrer({LblLibellePrix, ImgPrixU, LblPrix}, true);
        LblLibelleRegroupement->setText(TexteBorne::borne(CodeRegroupementActe(strCode, gDateReference)));
        if (!LblLibelleRegroupement->text().isEmpty())
            montrer({LblLibelleRegroupement, ImgRegroupement, LblRegroupement}, true);
        acte = true;
    } else {
        txtLibelleLong->setPlainText(QString());
        // toInt gives 0 for text that is not a number, and the note of node 0 is then asked for.
        txtNote->setPlainText(TexteBorne::borne(NoteNoeud(strCode.toInt())));
        montrer({ImgPrixU, LblPrix, LblLibellePrix, ImgRegroupement, LblRegroupement, LblLibelleRegroupement}, false);
    }

    // An act puts the note at 6975, under its long label; a chapter puts it at 6150, in the room
    // left by the long label hidden next.
    placerGroupeNote(!acte);
    montrer({imgLibelleLong, lblLibelleLong, cmdZoomLibelleLong, txtLibelleLong}, acte);
    // Tested on what the box really holds, so an empty note hides its zoom button too.
    montrer({imgNote, lblNote, cmdZoomNote, txtNote}, !txtNote->toPlainText().isEmpty());
    montrer({imgType, lblType, lblLibelleType}, !lblLibelleType->text().isEmpty());
}

void frmSelectCCAM::cmdZoom_Click(const QString &texte)
{
    // Only blanks are taken off: line breaks inside a note are its own.
    frmZoom::instance().InitTexte(SupprimeEspaces(texte));
    // The text has to be set first, since exec returns only once the window is closed.
    frmZoom::instance().exec();
}
