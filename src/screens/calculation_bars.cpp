#include "screens/calculation_bars.hpp"

#include <initializer_list>
#include <utility>

namespace mulvorak {
namespace {

Key AskBar(Console& console, KeyLabels& labels, ColourPair names, ColourPair labelColours,
           std::initializer_list<std::pair<int, const char*>> keyLabels) {
  ClearKeyLabels(labels);
  for (const auto& [key, label] : keyLabels) labels[static_cast<std::size_t>(key - 1)] = label;
  DrawKeyBar(console.screen, names, labelColours, labels);
  return console.ReadKey();
}

}  // namespace

Key AskKeyBarW3(Console& console, KeyLabels& labels) {
  return AskBar(console, labels, kInputColours, kInputEmphasis,
                {{1, "Anfang"}, {2, "Geo-Werk"}, {3, "Ein-Ken"}, {4, "Bodenw"}, {7, "Speich"}});
}

Key AskKeyBarW8(Console& console, KeyLabels& labels) {
  return AskBar(console, labels, kResultColours, kResultEmphasis,
                {{1, "Anfang"}, {2, "Geo-Werk"}, {3, "Ein-Ken"}, {4, "Bodenw"}, {5, "Zwisch"},
                 {7, "Speich"}});
}

Key AskKeyBarW10(Console& console, KeyLabels& labels) {
  return AskBar(console, labels, kResultColours, kResultEmphasis,
                {{1, "Anfang"}, {2, "Geo-Werk"}, {3, "Ein-Ken"}, {4, "Bodenw"}, {5, "Zwisch"},
                 {6, "Spann"}, {7, "Speich"}, {8, "Druck"}, {9, "Ende"}});
}

}  // namespace mulvorak
