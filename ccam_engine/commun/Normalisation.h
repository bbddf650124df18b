// Normalisation of received texts and of the labels they are compared with.
#pragma once
#include <string>
#include <string_view>

namespace ccam {

// Typographic apostrophes (’ ‘ ʼ ′) become ', typographic quotes (“ ” „ « »)
// become ", œ Œ æ Æ are spelt oe OE ae AE, and a run of spaces is one space.
// Applied to labels and to received texts alike before they are folded.
std::string normaliser(std::string_view utf8);

} // namespace ccam
