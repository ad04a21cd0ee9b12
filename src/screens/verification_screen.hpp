// "Menü W10": the utilisation ratios of the stress verification with the governing location
// of each load case, and with a settlement the axial buckling check.
#pragma once

#include <string_view>

#include "calc/results.hpp"
#include "data/text_table.hpp"
#include "data/working_values.hpp"
#include "platform/screen.hpp"

namespace mulvorak {

// Draws the whole screen (without its key bar); sets text entry 1.
void DrawVerificationScreen(Screen& screen, TextTable& texts, std::string_view fileName,
                            const WorkingValues& values, const VerificationResult& verification);

}  // namespace mulvorak
