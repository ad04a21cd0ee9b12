// The function-key bars of the W-3 mask and of the result screens W-8 and W10 (the bars of
// W-1 and W-2 are the toolkit's ready-made ones). Each clears the labels, sets its own, draws
// itself on row 1 and waits for one key.
#pragma once

#include "platform/terminal.hpp"
#include "toolkit/key_bar.hpp"

namespace mulvorak {

// Each returns the key pressed.
// "Anfang", "Geo-Werk", "Ein-Ken", "Bodenw", "Speich" in the input colours.
Key AskKeyBarW3(Console& console, KeyLabels& labels);
// The same with "Zwisch" (F5), in the result colours.
Key AskKeyBarW8(Console& console, KeyLabels& labels);
// The same with "Spann" (F6), "Druck" (F8) and "Ende" (F9), in the result colours.
Key AskKeyBarW10(Console& console, KeyLabels& labels);

}  // namespace mulvorak
