// The screen text table: the long texts of the program (titles, sub-titles, the explanation
// of every input and result, the report's column heads) by number, 1 to 240, in code page
// 437. Screens use the variants with umlauts, the report those without.
#pragma once

#include <array>
#include <string>

namespace mulvorak {

using TextTable = std::array<std::string, 241>;  // index 0 unused

// The filled table: entries 3-7 and 10-199 as the program shows them, entry 8 (62 blanks)
// included; entry 1 (the name of the current screen) starts empty.
TextTable MakeTextTable();

}  // namespace mulvorak
