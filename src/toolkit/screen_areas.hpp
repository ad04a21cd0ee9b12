// Boxes and the saved-area stack behind every message: a message is shown by saving the area
// it covers and writing it; a later restore pops the newest saved area and so removes it.
#pragma once

#include "platform/screen.hpp"

namespace mulvorak {

// Style 0 or less: blank panel; 1: single line; 2 or more: double line. Row 25 is never
// drawn; the inside is always blanked.
void DrawBox(Screen& screen, int row, int col, int width, int height, int style);

// Pushes the clipped rectangle (rows 1-24) with its characters and attributes.
void SaveScreenArea(Screen& screen, int row, int col, int width, int height);

// Pops the newest saved area and writes it back run by run; afterwards the current colours
// are those of its bottom-right cell. With an empty stack nothing changes.
void RestoreScreenArea(Screen& screen);

}  // namespace mulvorak
