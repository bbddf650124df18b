// Calendar dates as the tables and the entry points write them.
#pragma once
#include <string_view>

namespace ccam {

// Whether "YYYYMMDD" names a day of the calendar: eight digits, a month 01-12
// and a day that month has (29 February only in leap years).
bool dateValide(std::string_view aaaammjj);

} // namespace ccam
