// The ring diagram of an operating load case, shown from its section-force screen with F10:
// the bending moment and the normal force from the crown through the springline to the
// bottom, in two panels of half-block cells with round scales and the governing values.
#pragma once

#include <string_view>

#include "calc/results.hpp"
#include "data/text_table.hpp"
#include "platform/screen.hpp"
#include "screens/section_force_screen.hpp"

namespace mulvorak {

// Draws the whole screen; text entry 1 keeps the title of the load case's screen.
void DrawRingDiagramScreen(Screen& screen, TextTable& texts, std::string_view fileName,
                           const LoadCaseHeading& heading, const LoadCaseResult& result);

}  // namespace mulvorak
