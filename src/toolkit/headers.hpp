// The common head of the input masks W-1 to W-3 and of the result screens: program name,
// screen name and the two title lines in blank panels, the blank sub-title strip, and the
// framed column table with its column heads.
#pragma once

#include "data/text_table.hpp"
#include "platform/screen.hpp"
#include "toolkit/colours.hpp"

namespace mulvorak {

// The head alone, in the current colours: the two title panels with texts 3, 1, 4 and 6
// and the blank sub-title strip (screens without a column table).
void DrawScreenHead(Screen& screen, int stripCol, int stripWidth, const TextTable& texts);

// Columns value, unit, label and explanation. Uses texts 3 (program name), 1 (current
// screen), 4 and 6 (title lines) and the sub-title entry; steps before the column heads write
// in the current colours, the heads in `columnHeads`, which stay set afterwards.
void DrawInputHeader(Screen& screen, int stripCol, int stripWidth, int tableHeight,
                     const TextTable& texts, int subTitleCol, int subTitleEntry,
                     ColourPair columnHeads);

// Columns value, unit, label, equation number and explanation; the caller writes the
// sub-title into the strip.
void DrawResultHeader(Screen& screen, int stripCol, int stripWidth, int tableHeight,
                      const TextTable& texts, ColourPair columnHeads);

}  // namespace mulvorak
