// The function-key bar of row 1: the key names F1 to F9 and a short label beside each key
// that does something at the moment.
#pragma once

#include <array>
#include <string>

#include "platform/terminal.hpp"
#include "toolkit/colours.hpp"

namespace mulvorak {

using KeyLabels = std::array<std::string, 9>;  // labels of F1..F9

// Sets the nine labels to blanks of their slot widths (6, 8, 7, 6, 6, 5, 6, 5, 4).
void ClearKeyLabels(KeyLabels& labels);
void DrawKeyBar(Screen& screen, ColourPair names, ColourPair labelColours, const KeyLabels& labels);
// Bars with "Anfang", "Geo-Werk" (and "Ein-Ken") and "Speich"; wait for a key and return it.
Key AskKeyBarGeo(Console& console, ColourPair names, ColourPair labelColours, KeyLabels& labels);
Key AskKeyBarGeoEinKen(Console& console, ColourPair names, ColourPair labelColours, KeyLabels& labels);

}  // namespace mulvorak
