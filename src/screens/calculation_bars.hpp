// The function-key bars of the W-3 mask and of the result screens W-8 and W10 (the bars of
// W-1 and W-2 are the toolkit's ready-made ones). Each clears the labels, sets its own, draws
// itself on row 1 and waits for one key.
#pragma once

#include "platform/terminal.hpp"
#include "toolkit/key_bar.hpp"

namespace mulvorak {

// The extended codes of the keys F1 to F9.
inline constexpr int kF1 = 59, kF2 = 60, kF3 = 61, kF4 = 62, kF5 = 63, kF6 = 64, kF7 = 65,
                     kF8 = 66, kF9 = 67;

// Each returns the extended code of the key (0 for an ordinary key).
// "Anfang", "Geo-Werk", "Ein-Ken", "Bodenw", "Speich" in the input colours.
int AskKeyBarW3(Console& console, KeyLabels& labels);
// The same with "Zwisch" (F5), in the result colours.
int AskKeyBarW8(Console& console, KeyLabels& labels);
// The same with "Spann" (F6), "Druck" (F8) and "Ende" (F9), in the result colours.
int AskKeyBarW10(Console& console, KeyLabels& labels);

}  // namespace mulvorak
