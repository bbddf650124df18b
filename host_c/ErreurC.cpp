#include "ErreurC.h"

#include <string>

namespace interface_c {
namespace {

// Per thread, as a refused call from another thread must still be able to
// read why.
struct Derniere {
    int32_t numero = 0;
    std::string texte;
};

Derniere &derniere()
{
    thread_local Derniere d;
    return d;
}

} // namespace

int reussite()
{
    derniere().numero = 0;
    derniere().texte.clear();
    return 0;
}

int echec(int resultat, int32_t numero, const QString &texte)
{
    derniere().numero = numero;
    derniere().texte = texte.toStdString();
    return resultat;
}

int32_t numero() { return derniere().numero; }
const char *texte() { return derniere().texte.c_str(); }

} // namespace interface_c
