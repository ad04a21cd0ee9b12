/*
 * Draws row 1 as nine fixed slots, each a key name followed directly by its label, and can then
 * wait for a key. The caller owns the label array; asking overwrites it, so it holds the drawn
 * labels afterwards. Whatever key is pressed goes back unchecked, whether or not it has a label.
 */
#include "toolkit/key_bar.hpp"

#include <cstddef>
#include <string_view>

namespace mulvorak {
namespace {

// The fixed slot of each key on row 1.
struct KeySlot {
  int nameColumn;
  int labelColumn;
  int labelWidth;  // the blank label's width; a label is at most this long
};

// Name column, label column, label width. Each label starts two columns after its name and ends
// before the next name: F2's fills 12 to 19, and F3 stands at 21.
constexpr KeySlot kSlots[9] = {
    {1, 3, 6},   {10, 12, 8}, {21, 23, 7}, {31, 33, 6}, {40, 42, 6},
    {49, 51, 5}, {57, 59, 6}, {66, 68, 5}, {74, 76, 4},
};

constexpr const char* kKeyNames[9] = {"F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9"};

}  // namespace

void ClearKeyLabels(KeyLabels& labels) {
  for (std::size_t i = 0; i < labels.size(); ++i)
    labels[i] = std::string(static_cast<std::size_t>(kSlots[i].labelWidth), ' ');
}

void DrawKeyBar(Screen& screen, ColourPair names, ColourPair labelColours,
                const KeyLabels& labels) {
  SetColours(screen, names);
  for (std::size_t i = 0; i < labels.size(); ++i)
    screen.Write(1, kSlots[i].nameColumn, kKeyNames[i]);
  SetColours(screen, labelColours);
  for (std::size_t i = 0; i < labels.size(); ++i) {
    // A label longer than its slot would run into the next key's name; it is cut.
    screen.Write(1, kSlots[i].labelColumn,
                 std::string_view(labels[i])
                     .substr(0, static_cast<std::size_t>(kSlots[i].labelWidth)));
  }
}

Key AskKeyBar(Console& console, ColourPair names, ColourPair labelColours, KeyLabels& labels,
              std::initializer_list<std::pair<int, const char*>> keyLabels) {
  ClearKeyLabels(labels);
  // Key numbers must be 1 to 9, since they index the array directly. Keys not listed keep their
  // blanks, which wipe an older label from the row when drawn.
  for (const auto& [key, label] : keyLabels) labels[static_cast<std::size_t>(key - 1)] = label;
  DrawKeyBar(console.screen, names, labelColours, labels);
  return console.ReadKey();
}

Key AskKeyBarGeo(Console& console, ColourPair names, ColourPair labelColours, KeyLabels& labels) {
  return AskKeyBar(console, names, labelColours, labels,
                   {{1, "Anfang"}, {2, "Geo-Werk"}, {7, "Speich"}});
}

Key AskKeyBarGeoEinKen(Console& console, ColourPair names, ColourPair labelColours,
                       KeyLabels& labels) {
  return AskKeyBar(console, names, labelColours, labels,
                   {{1, "Anfang"}, {2, "Geo-Werk"}, {3, "Ein-Ken"}, {7, "Speich"}});
}

}  // namespace mulvorak
