// "Menü W-4": the intermediate results of normal operation (earth pressures, their split
// into mean and cos 2phi parts, the wall stiffness, beta and alpha-grenz, the end-cap
// pressures), shown once per run of the load cases, before the section forces.
#pragma once

#include <string_view>

#include "calc/results.hpp"
#include "data/text_table.hpp"
#include "data/working_values.hpp"
#include "platform/screen.hpp"

namespace mulvorak {

// Draws the whole screen from the normal-operation result; sets text entry 1.
void DrawIntermediateScreen(Screen& screen, TextTable& texts, std::string_view fileName,
                            const WorkingValues& values, const LoadCaseResult& normal);

}  // namespace mulvorak
