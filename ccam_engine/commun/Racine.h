// A light French stemmer: the root shared by the inflected forms of a word.
#pragma once
#include <string>
#include <string_view>

namespace ccam {

// Root of a word folded by plierMot. Words of fewer than 4 characters and
// words holding anything but the letters a-z are their own root. Otherwise,
// in order, keeping at least 3 letters:
//   1. plural: -eaux -> -eau, -aux -> -al, else a final -s or -x goes;
//   2. feminine and adjective endings, the first that applies:
//      -ienne/-ien -> -i, -ique -> -i, -euse -> -eu, -ive -> -if, -elle -> -el,
//      -enne -> -en, -onne -> -on, -ette -> -et;
//   3. a final -e goes, twice for -ee.
// Both sides of the search go through it, so only the equality of roots
// matters: artères, artère -> arter; pelvienne, pelvien, pelvis -> pelvi;
// médiaux, médiale -> medial; muqueuse, muqueux -> muqueu; cutanées -> cutan;
// coelioscopique, coelioscopie -> coelioscopi.
std::string racine(std::string_view motPlie);

} // namespace ccam
