/*
 * Converts between doubles, regional text and scaled integers. Rounding is done on decimal digits
 * by chiffresArrondis, which both FormateDecimales and MontantDepuisDouble use, while the locale
 * settles only the decimal point and the minus sign. A value too large for Montant gives nothing
 * from MontantDepuisDouble, and FormateDecimales turns that into an automation error.
 */
#include "Montant.h"

#include "AutomationError.h"

#include <QLocale>

#include <cmath>
#include <limits>

namespace ModuleCCAM {
namespace {

// Built at each call, so a change of the default locale is followed. Group separators are neither
// written nor accepted, so a written amount holds none that the reading would refuse.
QLocale regional()
{
    QLocale l;
    l.setNumberOptions(QLocale::OmitGroupSeparator | QLocale::RejectGroupSeparator);
    return l;
}

// Decimal digits of |valeur| x 10^decimales rounded as described in the
// header, without leading zeros ("0" for zero).
QString chiffresArrondis(double valeur, int decimales)
{
    // 15 significant digits, "d.dddddddddddddde+XX", from the C locale: data, not display.
    const QString e = QLocale::c().toString(std::fabs(valeur), 'e', 14);
    const qsizetype posE = e.indexOf('e');
    QString chiffres = e.left(posE);
    chiffres.remove('.');
    const int exposant = e.mid(posE + 1).toInt();
    // Number of digits before the point once scaled.
    const int k = exposant + 1 + decimales;
    // For 12.345 and two decimals the digits are 123450000000000 and k is 1 + 1 + 2 = 4: "1234" is
    // kept, the next digit is 5, and the result is "1235". The sign is already gone, so halves
    // round away from zero.
    QString entier;
    if (k >= chiffres.size()) {
        entier = chiffres + QString(k - chiffres.size(), '0');
    } else if (k < 0) {
        // The value is below a tenth of the last unit kept, so it cannot round up. With k at 0 it
        // still can: 0.005 at two decimals keeps no digit, then the carry gives "1".
        entier = QStringLiteral("0");
    } else {
        entier = chiffres.left(k);
        if (chiffres.at(k) >= '5') {
            // Carry from the right.
            qsizetype i = entier.size() - 1;
            for (; i >= 0 && entier.at(i) == '9'; --i)
                entier[i] = '0';
            // All the digits kept were 9: 9.999 at two decimals goes from "999" to "000", then
            // "1000".
            if (i < 0)
                entier.prepend('1');
            else
                entier[i] = QChar(entier.at(i).unicode() + 1);
        }
    }
    while (entier.size() > 1 && entier.at(0) == '0')
        entier.remove(0, 1);
    return entier.isEmpty() ? QStringLiteral("0") : entier;
}

} // namespace

// Text that does not parse and values that are not finite both give nothing, which
// ConvertitEnDouble takes as the signal to try the other decimal separator.
std::optional<double> LitNombreRegional(const QString &texte)
{
    bool ok = false;
    const double d = regional().toDouble(texte, &ok);
    if (!ok || !std::isfinite(d))
        return std::nullopt;
    return d;
}

QString FormateDecimales(double valeur, int decimales)
{
    const QLocale l = regional();
    // Done before the range check, which would otherwise reject these values and throw.
    if (!std::isfinite(valeur))
        valeur = 0;
    // Beyond the fixed-point range the text would not read back as an amount.
    if (!MontantDepuisDouble(valeur))
        throw AutomationError(AutomationError::DepassementDeCapacite,
                              QStringLiteral("Dépassement de capacité : le montant %1 sort des limites")
                                  .arg(TexteNombre(valeur)));
    QString chiffres = chiffresArrondis(valeur, decimales);
    // Guarantees one digit before the decimal point: 0.05 at two decimals has the digits "5",
    // padded to "005", hence a "0" and "05".
    if (chiffres.size() <= decimales)
        chiffres.prepend(QString(decimales + 1 - chiffres.size(), '0'));
    // A negative value that rounds to zero loses its sign: -0.001 at two decimals is written as
    // zero, not minus zero.
    const bool nul = chiffres.count('0') == chiffres.size();
    QString texte = chiffres.left(chiffres.size() - decimales);
    if (decimales > 0)
        texte += l.decimalPoint() + chiffres.right(decimales);
    return (valeur < 0 && !nul) ? l.negativeSign() + texte : texte;
}

// Gives the value times 10000, rounded to an integer: 12.5 becomes 125000. Nothing is returned for
// a value that is not finite or does not fit.
std::optional<Montant> MontantDepuisDouble(double valeur)
{
    if (!std::isfinite(valeur))
        return std::nullopt;
    const QString chiffres = chiffresArrondis(valeur, 4);
    // Nineteen digits always fit an unsigned 64-bit number, so the exact limit can be tested after
    // the conversion.
    if (chiffres.size() > 19)
        return std::nullopt;
    bool ok = false;
    const qulonglong n = chiffres.toULongLong(&ok);
    if (!ok || n > static_cast<qulonglong>(std::numeric_limits<Montant>::max()))
        return std::nullopt;
    return valeur < 0 ? -static_cast<Montant>(n) : static_cast<Montant>(n);
}

// Reads the integer as hundredths: 1250 gives "12" and "5" around the decimal point, 1205 gives
// "12" and "05", and 1200 gives "12" alone.
QString TexteCentiemes(Montant montant)
{
    const QLocale l = regional();
    // |montant| / 100 with two decimals, trailing zeros dropped.
    const unsigned long long a = montant < 0 ? 0ULL - static_cast<unsigned long long>(montant)
                                             : static_cast<unsigned long long>(montant);
    QString texte = QString::number(a / 100);
    const unsigned long long reste = a % 100;
    if (reste != 0) {
        // Padded to two digits so that 5 hundredths read "05"; as the remainder is not zero, at
        // most one trailing zero can be dropped.
        QString fraction = QStringLiteral("%1").arg(reste, 2, 10, QLatin1Char('0'));
        if (fraction.endsWith('0'))
            fraction.chop(1);
        texte += l.decimalPoint() + fraction;
    }
    return montant < 0 ? l.negativeSign() + texte : texte;
}

// Fifteen significant digits hide binary noise, so 0.1 + 0.2 reads as 0.3; very large or small
// values take an exponent.
QString TexteNombre(double valeur) { return regional().toString(valeur, 'g', 15); }

} // namespace ModuleCCAM
