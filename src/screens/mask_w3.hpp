// Mask W-3, soil values, filled in stages: group 1 (ground water, unit weights,
// lambda-Einbau, the first question), then lambda-Betr. typed or derived, the E-S question,
// E-S typed or derived, and last the sand bed and the settlement values.
#pragma once

#include <string_view>

#include "data/parameter_table.hpp"
#include "data/text_table.hpp"
#include "data/working_values.hpp"
#include "platform/screen.hpp"
#include "platform/terminal.hpp"

namespace mulvorak {

enum class MaskW3Exit {
  kAccepted,           // every group passed: on to the W-3 key bar
  kSettlementBlocked,  // settlements without a shell length: the key bar holds the calculation
  kEscaped,            // Esc in one of the editors
};

// Draws the rows of group 1 (the later groups are drawn as they are reached).
void DrawMaskW3(Screen& screen, TextTable& texts, std::string_view fileName);

// Draws the mask and runs its five stages. Needs h-F (W-2) and D, L-A (W-1) of this
// calculation in the working values.
MaskW3Exit RunMaskW3(Console& console, TextTable& texts, std::string_view fileName,
                     FieldGroups& groups, WorkingValues& values);

}  // namespace mulvorak
