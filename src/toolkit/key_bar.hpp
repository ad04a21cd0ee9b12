// The function-key bar of row 1: the key names F1 to F9 and a short label beside each key
// that does something at the moment.
#pragma once

#include <array>
#include <initializer_list>
#include <string>
#include <utility>

#include "platform/screen.hpp"
#include "platform/terminal.hpp"
#include "toolkit/colours.hpp"

namespace mulvorak {

using KeyLabels = std::array<std::string, 9>;  // labels of F1..F9

// Sets the nine labels to blanks of their slot widths (6, 8, 7, 6, 6, 5, 6, 5, 4).
void ClearKeyLabels(KeyLabels& labels);
void DrawKeyBar(Screen& screen, ColourPair names, ColourPair labelColours, const KeyLabels& labels);
// A bar of its own: clears the labels, sets each (key number 1-9, label), draws the bar on
// row 1, waits for a key and returns it.
Key AskKeyBar(Console& console, ColourPair names, ColourPair labelColours, KeyLabels& labels,
              std::initializer_list<std::pair<int, const char*>> keyLabels);
// Bars with "Anfang", "Geo-Werk" (and "Ein-Ken") and "Speich"; wait for a key and return it.
Key AskKeyBarGeo(Console& console, ColourPair names, ColourPair labelColours, KeyLabels& labels);
Key AskKeyBarGeoEinKen(Console& console, ColourPair names, ColourPair labelColours,
                       KeyLabels& labels);

}  // namespace mulvorak
