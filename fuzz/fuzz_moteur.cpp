// Our engine's text and search entry points on the sample database. The
// first byte chooses the entry point, the second gives its numbers, the rest
// is cut at each byte 0x01 into its input texts. The engine must answer
// every call with a readable result, never write into its input buffers,
// and explain each failure.
#include "AppelsMoteur.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Owns one engine string for the length of an input. The handle is a plain member because entry
// points take its address and may replace it; the destructor frees the one held at the end.
struct Sortie {
    Sortie() : s(ccam_str_new(nullptr, 0)) {}
    ~Sortie() { ccam_str_free(s); }
    void verifier() const
    {
        CCAM_VERIFIE(s != nullptr);
        CCAM_VERIFIE(s[ccam_str_len(s)] == '\0');
    }
    CCAM_STR s;
};

// Owns one engine array and remembers the record size it was made with, so that a call that swaps
// the array for one of another shape is caught.
struct Tableau {
    explicit Tableau(uint32_t taille) : a(ccam_array_new(taille)), taille(taille) {}
    ~Tableau() { ccam_array_free(a); }
    void verifier(int32_t r) const
    {
        CCAM_VERIFIE(a != nullptr && a->record_size == taille);
        // After a failure the array must still exist with its record size, but its records are not
        // read.
        if (r < 0)
            return;
        CCAM_VERIFIE(static_cast<uint32_t>(r) <= a->count);
        for (uint32_t i = 0; i < static_cast<uint32_t>(r); ++i)
            for (uint32_t f = 0; f < ccam_record_fields(taille); ++f)
                CCAM_VERIFIE(ccam_array_fields(a, i)[f] != nullptr);
    }
    CCAM_ARRAY *a;
    uint32_t taille;
};

} // namespace

// Connects once, and the inputs that follow share this connection. Failing to open the sample
// aborts at once, as the calls would otherwise exercise little but their error paths.
extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    Entree ini(CCAM_FUZZ_SESAM_INI);
    if (Connection_CCAM_K4(0, 1, 0, ini.p()) <= 0) {
        std::fprintf(stderr, "ouverture de %s refusée : %s\n", CCAM_FUZZ_SESAM_INI, derniereErreur().c_str());
        std::abort();
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 2)
        return 0;
    const uint8_t choix = data[0];
    // Read as signed, so that negative numbers are tried too: byte 0xFF gives -1, and the range is
    // -128 to 127.
    const int32_t n = static_cast<int8_t>(data[1]);
    std::vector<Entree> t;
    std::string_view reste(reinterpret_cast<const char *>(data) + 2, size - 2);
    // Six entries are made whatever the input holds, the missing ones empty, so the indexes used
    // in the switch exist. The buffers' addresses are taken after this loop, once the vector has
    // stopped growing.
    for (int i = 0; i < 6; ++i) {
        const std::size_t fin = reste.find('\x01');
        t.emplace_back(reste.substr(0, fin));
        reste = fin == std::string_view::npos ? std::string_view() : reste.substr(fin + 1);
    }
    Sortie s1, s2;
    Tableau r3(sizeof(EnregistrementCCAM3)), r2(sizeof(EnregistrementCCAM2)), r4(sizeof(EnregistrementCCAM4));
    // For the calls that take a number by address; it starts from the input's n rather than from
    // zero.
    int32_t nombre = n;
    int32_t r = 0;
    // The array the entry point fills; the others must stay as they were.
    const Tableau *rempli = (choix % 24 == 20) ? &r2 : (choix % 24 == 21) ? &r4 : &r3;
    // Choices 12 and up fill an array; below that, all three must come back untouched.
    const bool avecTableau = choix % 24 >= 12 && choix % 24 != 0;
    switch (choix % 24) {
    case 0: r = Libelle_CCAM_K4(t[0].p(), &s1.s); break;
    case 1: r = LibelleLong_CCAM_K4(t[0].p(), &s1.s); break;
    case 2: r = Note_CCAM_K4(t[0].p(), &s1.s); break;
    case 3: r = NoteNoeud_CCAM_K4(n * 7, &s1.s); break;
    case 4: r = Type_CCAM_K4(t[0].p(), &nombre, &s1.s); break;
    case 5: r = ArborescenceCode_CCAM_K4(t[0].p(), &s1.s); break;
    case 6: r = Activite_CCAM_K4(t[0].p(), &s1.s); break;
    case 7: r = Phase_CCAM_K4(t[0].p(), &s1.s); break;
    case 8: r = ActionARendre_CCAM_K4(t[0].p(), &s1.s); break;
    case 9: r = IsSRT_CCAM_K4(t[0].p()); break;
    case 10: r = LibelleSpecialite_CCAM_K4(n, &s1.s, &nombre); break;
    case 11: r = TestCodeSpecialite_CCAM_K4(t[0].p(), n); break;
    case 12: r = ArbreNoeudCode_CCAM_K4(t[0].p(), &r3.a); break;
    case 13: r = NoeudCode_CCAM_K4(t[0].p(), &r3.a); break;
    case 14: r = DicoAction_CCAM_K4(t[0].p(), &r3.a); break;
    case 15: r = DicoModeAcces_CCAM_K4(t[0].p(), &r3.a); break;
    case 16: r = DicoTopographie_CCAM_K4(t[0].p(), &r3.a); break;
    case 17: r = GetModificateurActe_CCAM_K4(t[0].p(), n, &r3.a); break;
    case 18: r = ListeCodeAssociationActeDate_CCAM_K4(t[0].p(), n, t[1].p(), &r3.a); break;
    case 19: r = GetCodeRegroupement_CCAM_K4(t[0].p(), n, t[1].p(), &r3.a); break;
    // One byte gives two numbers: 42 becomes 2 (low three bits) and 5 (the rest).
    case 20: r = GetPrixUnitaireActeSupplement_CCAM_K4(t[0].p(), n & 7, n >> 3, t[1].p(), t[2].p(), &r2.a); break;
    case 21: r = GetModificateurMontant_CCAM_K4(t[0].p(), t[1].p(), &r4.a); break;
    case 22:
        // The numeric argument after the array is n when n is a multiple of 4, else 0: 8 stays 8,
        // 9 becomes 0. The last one stays within 0 to 31.
        r = RechercheCodeParPas_CCAM_K4(t[0].p(), &r3.a, n & 3 ? 0 : n, t[1].p(), t[2].p(), t[3].p(), n & 31);
        break;
    default:
        // Remainder 23 is shared by two searches, told apart by the top bit: 23, 47, 71, 95 and
        // 119 go to the second, 143, 167, 191, 215 and 239 to the first.
        if (choix & 0x80)
            r = RechercheParCode_CCAM_K4(t[0].p(), t[1].p(), t[2].p(), &r3.a, n & 3 ? 0 : n, t[3].p(), t[4].p());
        else
            r = RechercheCodeLexico_CCAM_K4(t[0].p(), t[1].p(), t[2].p(), &r3.a, n & 3 ? 0 : n, t[3].p(), t[4].p());
        break;
    }
    CCAM_VERIFIE(r != CCAM_K4_RESULT_INVALID_ANSWER);
    for (const Entree &e : t)
        e.verifier();
    s1.verifier();
    s2.verifier();
    // A new array has a count of 1, so that count is the mark of an array the call left alone. One
    // that was filled is checked against r instead.
    for (const Tableau *a : {&r2, &r3, &r4}) {
        if (avecTableau && a == rempli)
            a->verifier(r);
        else
            CCAM_VERIFIE(a->a != nullptr && a->a->count == 1);
    }
    // -10 is the one negative result accepted without an error text.
    if (r < 0 && r != -10)
        CCAM_VERIFIE(!derniereErreur().empty());
    return 0;
}
