// "Menü W-8": the section forces of the assembly states, the first pressure test in the sand
// bed (only when it is made) and the installation state, with the line loads above.
#pragma once

#include <string_view>

#include "calc/results.hpp"
#include "data/text_table.hpp"
#include "platform/screen.hpp"

namespace mulvorak {

// Draws the whole screen; sets text entry 1. The first-test rows appear when the result
// holds the ED set (a sand-bed test).
void DrawAssemblyScreen(Screen& screen, TextTable& texts, std::string_view fileName,
                        const AssemblyResult& assembly);

}  // namespace mulvorak
