// The title screen "Menü A", which is also the background of the start mask: drawn at
// start-up and at every return to the start (F1 "Anfang", result code 1).
#pragma once

#include "platform/screen.hpp"
#include "screens/program_state.hpp"

namespace mulvorak {

// Clears the screen in light grey on black and draws the boxes and texts of the title with
// today's date (state.today); sets the current start-mask field to 1. The start mask's
// fields are drawn by the start mask itself.
void DrawTitleScreen(Screen& screen, ProgramState& state);

}  // namespace mulvorak
