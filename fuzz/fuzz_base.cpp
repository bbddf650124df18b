// Our engine opening a damaged or foreign database file. The first byte
// chooses how the file is made: bit 0 set, the rest of the input is the whole
// file; clear, the rest is patches over the sample database, each a 3-byte
// offset (big-endian, taken modulo the size), a length byte and that many
// bytes; bit 1 also cuts the file at the first patch's offset. Then every
// entry point is called: each must answer (an error with its text, or a
// readable result), never crash, never write into its input buffers.
#include "AppelsMoteur.h"
#include "DossierTemporaire.h"

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Checked as it goes out of scope.
struct EntreeVerifiee : Entree {
    using Entree::Entree;
    // The base's members outlive this destructor body, so the comparison still has both the copy
    // and the buffer. A mismatch aborts instead of throwing, which is what lets the check sit in a
    // destructor.
    ~EntreeVerifiee() { verifier(); }
};

// Shared by the text and array helpers and by the calls that return a bare number. It must run
// right after the call it judges, since the error text it reads is the engine's last one.
void verifierResultat(int32_t r)
{
    CCAM_VERIFIE(r != CCAM_K4_RESULT_INVALID_ANSWER);
    // The no-price result is negative yet passes without a text; other negative results must leave
    // one.
    if (r < 0 && r != CCAM_K4_RESULT_NO_PRICE)
        CCAM_VERIFIE(!derniereErreur().empty());
}

// Passes a fresh empty string by address, so the call may put another one in its place; what is
// checked and freed is whatever s holds afterwards. The check covers failed calls too: even then s
// must be non-null and end with a zero at its stated length.
template <class F> void texte(F &&appel)
{
    CCAM_STR s = ccam_str_new(nullptr, 0);
    const int32_t r = appel(&s);
    CCAM_VERIFIE(s != nullptr && s[ccam_str_len(s)] == '\0');
    ccam_str_free(s);
    verifierResultat(r);
}

// Same pattern as the text helper, for arrays: taille is the record size the caller expects back,
// and it also gives the number of fields to look at in each record.
template <class F> void tableau(uint32_t taille, F &&appel)
{
    CCAM_ARRAY *a = ccam_array_new(taille);
    const int32_t r = appel(&a);
    CCAM_VERIFIE(a != nullptr && a->record_size == taille);
    // A positive r is the number of records to read. It may be below count but not above it, or
    // the loop would read past the array. With zero or a negative r no record is looked at.
    if (r > 0) {
        CCAM_VERIFIE(static_cast<uint32_t>(r) <= a->count);
        for (uint32_t i = 0; i < static_cast<uint32_t>(r); ++i)
            for (uint32_t f = 0; f < ccam_record_fields(taille); ++f)
                CCAM_VERIFIE(ccam_array_fields(a, i)[f] != nullptr);
    }
    ccam_array_free(a);
    verifierResultat(r);
}

// Reads the sample once and keeps it for the life of the process; each input patches its own copy.
// A file that can't be opened gives an empty vector, which the caller turns into an abort.
const std::vector<char> &echantillon()
{
    static const std::vector<char> octets = [] {
        std::ifstream f(CCAM_FUZZ_BASE, std::ios::binary);
        return std::vector<char>((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    }();
    return octets;
}

// Runs whether or not the connection opened, so the entry points are also tried without a usable
// database. The input buffers are shared by the calls and compared when the function returns: a
// failure there tells that some call wrote into one, not which call.
void appelerTout()
{
    const uint32_t t2 = sizeof(EnregistrementCCAM2), t3 = sizeof(EnregistrementCCAM3), t4 = sizeof(EnregistrementCCAM4);
    EntreeVerifiee code("AAQP350"), vide(""), noeud("000001"), date("20250101"), grille("9"), lexique("echographie"),
        phases("0|1|2|3"), activites("1|2|3|4|5"), topo("A"), pas("EEG");
    texte([&](CCAM_STR *s) { return Libelle_CCAM_K4(code.p(), s); });
    texte([&](CCAM_STR *s) { return LibelleLong_CCAM_K4(code.p(), s); });
    texte([&](CCAM_STR *s) { return Note_CCAM_K4(code.p(), s); });
    texte([&](CCAM_STR *s) { return NoteNoeud_CCAM_K4(1, s); });
    texte([&](CCAM_STR *s) {
        int32_t type = 0;
        return Type_CCAM_K4(code.p(), &type, s);
    });
    texte([&](CCAM_STR *s) { return ArborescenceCode_CCAM_K4(code.p(), s); });
    texte([&](CCAM_STR *s) { return Activite_CCAM_K4(code.p(), s); });
    texte([&](CCAM_STR *s) { return Phase_CCAM_K4(code.p(), s); });
    texte([&](CCAM_STR *s) { return ActionARendre_CCAM_K4(noeud.p(), s); });
    verifierResultat(IsSRT_CCAM_K4(code.p()));
    texte([&](CCAM_STR *s) {
        int32_t type = 0;
        return LibelleSpecialite_CCAM_K4(1, s, &type);
    });
    verifierResultat(TestCodeSpecialite_CCAM_K4(code.p(), 1));
    tableau(t3, [&](CCAM_ARRAY **a) { return ListeCodesParSpecialite_CCAM_K4(1, a); });
    {
        // Two output strings, so the one-string helper doesn't fit; both are checked and freed by
        // hand.
        CCAM_STR v = ccam_str_new(nullptr, 0), d = ccam_str_new(nullptr, 0);
        verifierResultat(Version_CCAM_K4(&v, &d));
        CCAM_VERIFIE(v != nullptr && d != nullptr);
        ccam_str_free(v);
        ccam_str_free(d);
    }
    tableau(t3, [&](CCAM_ARRAY **a) { return ArbreNoeudCode_CCAM_K4(vide.p(), a); });
    tableau(t3, [&](CCAM_ARRAY **a) { return NoeudCode_CCAM_K4(noeud.p(), a); });
    tableau(t3, [&](CCAM_ARRAY **a) { return DicoAction_CCAM_K4(vide.p(), a); });
    tableau(t3, [&](CCAM_ARRAY **a) { return DicoModeAcces_CCAM_K4(vide.p(), a); });
    tableau(t3, [&](CCAM_ARRAY **a) { return DicoTopographie_CCAM_K4(vide.p(), a); });
    tableau(t3, [&](CCAM_ARRAY **a) { return ListeModificateurs_CCAM_K4(a); });
    tableau(t3, [&](CCAM_ARRAY **a) { return GetModificateurActe_CCAM_K4(code.p(), 1, a); });
    tableau(t3, [&](CCAM_ARRAY **a) { return ListeCodeAssociationActeDate_CCAM_K4(code.p(), 1, date.p(), a); });
    tableau(t3, [&](CCAM_ARRAY **a) { return GetCodeRegroupement_CCAM_K4(code.p(), 1, date.p(), a); });
    tableau(t2, [&](CCAM_ARRAY **a) {
        return GetPrixUnitaireActeSupplement_CCAM_K4(code.p(), 1, 0, date.p(), grille.p(), a);
    });
    tableau(t4, [&](CCAM_ARRAY **a) { return GetModificateurMontant_CCAM_K4(date.p(), grille.p(), a); });
    tableau(t3, [&](CCAM_ARRAY **a) {
        return RechercheCodeParPas_CCAM_K4(pas.p(), a, 0, phases.p(), activites.p(), vide.p(), 20);
    });
    tableau(t3, [&](CCAM_ARRAY **a) {
        return RechercheCodeLexico_CCAM_K4(lexique.p(), vide.p(), vide.p(), a, 0, phases.p(), activites.p());
    });
    tableau(t3, [&](CCAM_ARRAY **a) {
        return RechercheParCode_CCAM_K4(topo.p(), vide.p(), vide.p(), a, 0, phases.p(), activites.p());
    });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    std::vector<char> fichier;
    // The whole-file form: an input of one byte gives an empty database file.
    if (data[0] & 1) {
        fichier.assign(data + 1, data + size);
    } else {
        fichier = echantillon();
        CCAM_VERIFIE(!fichier.empty());
        bool premier = true;
        // A patch needs its 4 header bytes to be there; a shorter tail is ignored. The emptiness
        // test also protects the modulo below, as a cut at offset 0 leaves a size of zero.
        for (size_t i = 1; i + 4 <= size && !fichier.empty();) {
            // For example, bytes 01 02 03 make 66051, which in a file of 4096 bytes falls at
            // offset 515.
            const size_t offset = ((size_t{data[i]} << 16) | (size_t{data[i + 1]} << 8) | data[i + 2]) % fichier.size();
            // The length is cut to what the input still holds, so the copy below stays inside
            // data.
            const size_t n = std::min<size_t>(data[i + 3], size - i - 4);
            i += 4;
            // After the cut the offset equals the size, so the first patch writes nothing, and
            // later patches take their offsets modulo the shorter size.
            if (premier && (data[0] & 2))
                fichier.resize(offset);
            premier = false;
            // Patches overwrite bytes and don't lengthen the file: what would pass the end is
            // dropped, though i still skips it below.
            for (size_t k = 0; k < n && offset + k < fichier.size(); ++k)
                fichier[offset + k] = static_cast<char>(data[i + k]);
            i += n;
        }
    }
    const fs::path &d = dossierTemporaire("ccam-fuzz-base");
    // The stream is a temporary, closed at the end of the statement, so the bytes are on file
    // before the engine opens it.
    std::ofstream(d / "ccam.db", std::ios::binary | std::ios::trunc)
        .write(fichier.data(), static_cast<std::streamsize>(fichier.size()));
    // The folder is reused from one input to the next. A journal or WAL left by an earlier
    // database could be applied to this one and make the result depend on the order of inputs. The
    // error code keeps a missing file from throwing.
    std::error_code ec;
    fs::remove(d / "ccam.db-journal", ec);
    fs::remove(d / "ccam.db-wal", ec);
    std::ofstream(d / "SESAM.ini", std::ios::trunc) << "[CCAM]\nBase=ccam.db\n";
    EntreeVerifiee ini((d / "SESAM.ini").string());
    const int32_t r = Connection_CCAM_K4(0, 1, 0, ini.p());
    // A refused connection may come without a text; another result of zero or less must explain
    // itself.
    if (r <= 0)
        CCAM_VERIFIE(r == CCAM_K4_RESULT_REFUSED || !derniereErreur().empty());
    appelerTout();
    // Closes this input's database, so that the next input connects to the file it has just
    // written.
    DeConnection_CCAM_K4();
    return 0;
}
