// "Menü W10": the utilisation ratios of the stress verification with the governing location
// of each load case, with a settlement the axial buckling check, and below the table the
// verdict of the one judgement.
#pragma once

#include <optional>
#include <string_view>

#include "calc/results.hpp"
#include "data/text_table.hpp"
#include "data/working_values.hpp"
#include "platform/screen.hpp"
#include "study/judgement.hpp"

namespace mulvorak {

// Draws the whole screen (without its key bar); sets text entry 1.
void DrawVerificationScreen(Screen& screen, TextTable& texts, std::string_view fileName,
                            const WorkingValues& values, const VerificationResult& verification,
                            const std::optional<UpliftResult>& uplift);

// The verdict on the free row under the table, from column 2 between one blank each side: in
// the result emphasis when the tank passes, in the emphasis of the messages when it does not.
inline constexpr int kVerdictRow = 25;
inline constexpr int kVerdictColumn = 2;
void DrawVerdictLine(Screen& screen, const Judgement& judgement);

}  // namespace mulvorak
