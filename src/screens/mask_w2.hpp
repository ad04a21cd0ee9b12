// Mask W-2, loads and characteristic values: h-F, p-B, p-P, p-Ver, psi, two unlabelled
// fields, d-Beton, gamma-Beton, N-variabel and the safety factors S-E, S-B, S-P.
#pragma once

#include <string_view>

#include "data/parameter_table.hpp"
#include "data/text_table.hpp"
#include "data/working_values.hpp"
#include "platform/screen.hpp"
#include "platform/terminal.hpp"

namespace mulvorak {

// Draws the mask without its fields.
void DrawMaskW2(Screen& screen, TextTable& texts, std::string_view fileName);

// Draws the mask and edits it until its checks pass (true), or until Esc (false).
bool RunMaskW2(Console& console, TextTable& texts, std::string_view fileName, FieldGroups& groups,
               WorkingValues& values);

}  // namespace mulvorak
