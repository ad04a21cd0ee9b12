// "Menü W-9": the allowable stresses of the three safety levels, the crown deflections, the
// section values of the wall and, with a settlement, the longitudinal values.
#pragma once

#include <optional>
#include <string_view>

#include "calc/results.hpp"
#include "data/text_table.hpp"
#include "data/working_values.hpp"
#include "platform/screen.hpp"

namespace mulvorak {

// Draws the whole screen; sets text entry 1. wFdB is the crown deflection of pressure-less
// operation, present only when that case ran (p-B != 0).
void DrawAllowableScreen(Screen& screen, TextTable& texts, std::string_view fileName,
                         const WorkingValues& values, const AllowableResult& allowable,
                         const LongitudinalResult& longitudinal, float wFnB,
                         std::optional<float> wFdB);

}  // namespace mulvorak
