#pragma once

// The last failure of the calling thread, as the C interface reports it.

#include <QString>

#include <cstdint>

namespace interface_c {

// A successful call: number 0, text "".
int reussite();
// A failure: `resultat` is returned, `numero` and `texte` kept for the host.
int echec(int resultat, int32_t numero, const QString &texte);
// A failure of the interface itself: its number is its result.
inline int echec(int resultat, const QString &texte) { return echec(resultat, resultat, texte); }

int32_t numero();
const char *texte();

} // namespace interface_c
