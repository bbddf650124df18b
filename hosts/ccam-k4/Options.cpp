/*
 * Turns the argument list into an Options value in one pass, then checks the combinations that
 * depend on the whole line. Words without a leading dash are checked against the control's members
 * and become methods; the rest are flags, --codes, or entries of a table giving the property to
 * set. The first fault ends the reading, with nothing returned and its reason in `erreur`. Only
 * static functions of the control are used, so no control has to exist yet.
 */
#include "Options.h"

#include "ctlCCAM_K4.h"

#include <QRegularExpression>

namespace {

// One option that sets a property: its spelling on the command line, the property's name in the
// control, and whether the value must be an integer.
struct Option {
    const char *nom;
    const char *propriete;
    bool entier;
};

// A new property option needs only a row here and its text in usage(); litOptions finds it by
// name. The property name must be one that IdDeNom knows, since main turns it into an identifier.
const Option options[] = {
    {"--ini", "CheminSESAMIni", false},     {"--srt", "UseSrt", true},
    {"--specialite", "SpecialitePraticien", true}, {"--date", "DateReference", false},
    {"--grille", "GrilleTarifaire", false}, {"--code", "CodeCCAMSelected", false},
    {"--modificateurs", "Modificateurs", false},
};

// The whole text must be a number that fits an int: "12a", an empty value and "3000000000" are all
// refused.
bool estEntier(const QString &v)
{
    bool ok = false;
    v.toInt(&ok); // digits of the command line, not regional text
    return ok;
}

// Accepts the name of a method that can be called from the command line. Start is turned down
// here, and so is a property name such as Modificateurs, which the control also knows but which is
// set through an option.
bool estMethodeTexte(const QString &nom)
{
    const int32_t id = ctlCCAM_K4::IdDeNom(nom);
    if (id == ctlCCAM_K4::DispidInconnu || id == ctlCCAM_K4::IdDeNom(QStringLiteral("Start")))
        return false;
    for (const auto &m : ctlCCAM_K4::Membres())
        if (m.id == id)
            return !m.propriete;
    return false;
}

} // namespace

// Values are checked here but kept as text; main writes them into the control later, in the order
// of the list.
std::optional<Options> litOptions(const QStringList &arguments, QString &erreur)
{
    Options o;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        // A copy, because a joined "=value" is cut off it below; messages that need the argument
        // as typed go back to arguments.at(i).
        QString arg = arguments.at(i);
        // Reading goes on after the help flag, so a wrong argument elsewhere on the line still
        // gives an error instead of the help.
        if (arg == QLatin1String("--help") || arg == QLatin1String("-h")) {
            o.aide = true;
            continue;
        }
        if (arg == QLatin1String("--dump")) {
            o.dump = true;
            continue;
        }
        // A lone "-" starts with a dash and so is never taken for a method; it has a meaning only
        // as the value of --codes.
        if (!arg.startsWith('-')) {
            if (!estMethodeTexte(arg)) {
                erreur = QStringLiteral("méthode inconnue : %1").arg(arg);
                return std::nullopt;
            }
            o.methodes << arg;
            continue;
        }
        QString valeur;
        bool valeurJointe = false;
        // Split at the first "=", so the value may hold others: "--ini=/a=b" gives "--ini" and
        // "/a=b". The flag keeps "--code=" (an empty value) apart from "--code", which takes the
        // next argument.
        if (const qsizetype egal = arg.indexOf('='); egal > 0) {
            valeur = arg.mid(egal + 1);
            arg.truncate(egal);
            valeurJointe = true;
        }
        if (arg == QLatin1String("--codes")) {
            if (!valeurJointe && i + 1 >= arguments.size()) {
                erreur = QStringLiteral("valeur manquante après --codes");
                return std::nullopt;
            }
            // The increment consumes the next argument, so the loop does not read the file name as
            // a method.
            o.fichierCodes = valeurJointe ? valeur : arguments.at(++i);
            // An empty name is refused because an empty fichierCodes means a single run to main.
            if (o.fichierCodes.isEmpty()) {
                erreur = QStringLiteral("--codes attend un fichier ou - (entrée standard)");
                return std::nullopt;
            }
            continue;
        }
        const Option *option = nullptr;
        for (const Option &candidate : options)
            if (arg == QLatin1String(candidate.nom))
                option = &candidate;
        if (option == nullptr) {
            erreur = QStringLiteral("option inconnue : %1").arg(arguments.at(i));
            return std::nullopt;
        }
        if (!valeurJointe) {
            if (i + 1 >= arguments.size()) {
                erreur = QStringLiteral("valeur manquante après %1").arg(arg);
                return std::nullopt;
            }
            // Taken as it stands, even with a leading dash: "--specialite -1" gives the value
            // "-1".
            valeur = arguments.at(++i);
        }
        if (option->entier && !estEntier(valeur)) {
            erreur = QStringLiteral("%1 attend un nombre entier : %2").arg(arg, valeur);
            return std::nullopt;
        }
        // An empty date passes, as the usage text gives it the meaning of today. Anything else
        // must be eight digits; this tests the form, not the calendar.
        if (arg == QLatin1String("--date") && !valeur.isEmpty() &&
            !QRegularExpression(QStringLiteral("^[0-9]{8}$")).match(valeur).hasMatch()) {
            erreur = QStringLiteral("--date attend une date AAAAMMJJ : %1").arg(valeur);
            return std::nullopt;
        }
        // A repeated option adds another pair rather than replacing the first, and both are
        // written in turn.
        o.proprietes.emplace_back(QLatin1String(option->propriete), valeur);
    }
    // These checks wait for the end of the loop because options and methods may come in any order.
    // Asking for help lifts them; --dump alone is enough for a run without methods.
    if (!o.aide && o.methodes.isEmpty() && !o.dump) {
        erreur = QStringLiteral("aucune méthode à appeler");
        return std::nullopt;
    }
    if (!o.aide && !o.fichierCodes.isEmpty()) {
        // Each line gives the act: a fixed one, or properties printed once,
        // would mean nothing for a batch.
        for (const auto &p : o.proprietes)
            if (p.first == QLatin1String("CodeCCAMSelected")) {
                erreur = QStringLiteral("--code et --codes s'excluent");
                return std::nullopt;
            }
        if (o.dump) {
            erreur = QStringLiteral("--dump ne s'emploie pas avec --codes");
            return std::nullopt;
        }
    }
    return o;
}

// The exit codes, the method names and the number of properties are written out by hand here and
// must follow any change to main or to the control.
QString usage()
{
    return QStringLiteral(
        "Usage : ccam-k4 [--ini CHEMIN] [--srt N] [--specialite N] [--date AAAAMMJJ] [--grille CODE]\n"
        "                [--code CODE] [--modificateurs TEXTE] [--dump] METHODE...\n"
        "        ccam-k4 [options sauf --code et --dump] --codes FICHIER|- METHODE...\n"
        "        ccam-k4 --help\n"
        "\n"
        "Donne les propriétés indiquées à un contrôle ctlCCAM_K4, appelle chaque METHODE dans l'ordre et écrit\n"
        "chaque résultat sur sa propre ligne. --dump écrit ensuite les 14 propriétés, une par ligne (Nom=valeur).\n"
        "\n"
        "Avec --codes, lit un code d'acte par ligne (- : l'entrée standard ; lignes vides ignorées) et écrit pour\n"
        "chaque code une ligne : le code puis le résultat de chaque METHODE, séparés par des tabulations. Une\n"
        "erreur d'automation laisse son champ vide, la suite continue et le code de sortie est 2 à la fin ; les\n"
        "messages sur la sortie d'erreur commencent par le code et une tabulation.\n"
        "\n"
        "  --ini CHEMIN           CheminSESAMIni, le fichier SESAM.ini donné au moteur\n"
        "  --srt N                UseSrt (1 : actes SRT seulement)\n"
        "  --specialite N         SpecialitePraticien\n"
        "  --date AAAAMMJJ        DateReference (vide : aujourd'hui)\n"
        "  --grille CODE          GrilleTarifaire\n"
        "  --code CODE            CodeCCAMSelected\n"
        "  --modificateurs TEXTE  Modificateurs (lettres des modificateurs à tarifer)\n"
        "  --codes FICHIER|-      les codes d'actes, un par ligne, d'un fichier ou de l'entrée standard\n"
        "\n"
        "Méthodes : GetLibelleCodeCCAM, GetLibelleLongCodeCCAM, GetModificateursActeCCAM,\n"
        "           GetListeCompatibilitesActeCCAM, GetCodeRegroupementActeCCAM, GetLPrixCodeCCAM,\n"
        "           GetLPrixAvecModificateurCodeCCAM, GetModificateursCompletCCAM\n"
        "\n"
        "Les messages du contrôle sont écrits sur la sortie d'erreur : [critical|exclamation|information] titre: texte.\n"
        "Code de sortie : 0 ; 2 après une erreur d'automation ; 64 pour une ligne de commande fautive ;\n"
        "66 pour un fichier de codes illisible.\n");
}
