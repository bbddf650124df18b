// Reading a SESAM.ini file: [Section] lines and Key=Value lines.
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace ccam {

// Value of key in section, or nothing. Names compare without regard to case,
// blanks around names and values are dropped, one pair of double quotes around
// a value is removed, lines starting with ';' or '#' are comments, a UTF-8 BOM
// is skipped and the first occurrence of a key wins.
std::optional<std::string> valeurIni(std::string_view contenu, std::string_view section, std::string_view cle);

// Whether the file has a [section] line.
bool sectionIni(std::string_view contenu, std::string_view section);

} // namespace ccam
