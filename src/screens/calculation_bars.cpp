/*
 * Each function hands the toolkit's AskKeyBar its colours and pairs of function-key number and
 * label, and returns the key unjudged; what a key does is decided by the calculation dialogue.
 */
#include "screens/calculation_bars.hpp"

namespace mulvorak {

Key AskKeyBarW3(Console& console, KeyLabels& labels) {
  return AskKeyBar(console, kInputColours, kInputEmphasis, labels,
                   {{1, "Anfang"}, {2, "Geo-Werk"}, {3, "Ein-Ken"}, {4, "Bodenw"}, {7, "Speich"}});
}

// In the dialogue, keys without a label here lead on to the allowable stresses.
Key AskKeyBarW8(Console& console, KeyLabels& labels) {
  return AskKeyBar(console, kResultColours, kResultEmphasis, labels,
                   {{1, "Anfang"},
                    {2, "Geo-Werk"},
                    {3, "Ein-Ken"},
                    {4, "Bodenw"},
                    {5, "Zwisch"},
                    {7, "Speich"}});
}

// The dialogue also acts on F10 and F11 at this bar, which carry no label.
Key AskKeyBarW10(Console& console, KeyLabels& labels) {
  return AskKeyBar(console, kResultColours, kResultEmphasis, labels,
                   {{1, "Anfang"},
                    {2, "Geo-Werk"},
                    {3, "Ein-Ken"},
                    {4, "Bodenw"},
                    {5, "Zwisch"},
                    {6, "Spann"},
                    {7, "Speich"},
                    {8, "Druck"},
                    {9, "Ende"}});
}

}  // namespace mulvorak
