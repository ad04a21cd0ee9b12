// Mask W-1, geometry and material: E-I, f-y-k-I, r-I, t-I, c-1-I, c-2-I, L-A. Also the place
// where the calculation comes back when the computation finds the geometry unusable; the mask
// then shows why above its fields.
#pragma once

#include <optional>
#include <string_view>

#include "calc/failure.hpp"
#include "data/parameter_table.hpp"
#include "data/text_table.hpp"
#include "data/working_values.hpp"
#include "platform/screen.hpp"
#include "platform/terminal.hpp"

namespace mulvorak {

// Draws the mask without its fields; with a failure of the last computation its message in
// the input emphasis at its row from column 11 (not in a box: it stays while the user edits).
void DrawMaskW1(Screen& screen, TextTable& texts, std::string_view fileName,
                const std::optional<CalcFailure>& geometry);

// Draws the mask and edits it until its checks pass (true), or until Esc (false). On success
// the W-1 working values, t-eff-I and D are set.
bool RunMaskW1(Console& console, TextTable& texts, std::string_view fileName, FieldGroups& groups,
               WorkingValues& values, const std::optional<CalcFailure>& geometry);

}  // namespace mulvorak
