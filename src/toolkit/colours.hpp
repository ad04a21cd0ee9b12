// The colour scheme: five fixed pairs of the 16-colour text palette, and light grey on black
// in which every screen is cleared.
#pragma once

#include "platform/screen.hpp"

namespace mulvorak {

struct ColourPair {
  int fg = 7, bg = 0;
};

inline constexpr ColourPair kClearColours{7, 0};
inline constexpr ColourPair kFieldColours{0, 7};
inline constexpr ColourPair kInputColours{0, 2};
inline constexpr ColourPair kInputEmphasis{14, 6};
inline constexpr ColourPair kResultColours{14, 2};
inline constexpr ColourPair kResultEmphasis{0, 6};

inline void SetColours(Screen& screen, ColourPair pair) { screen.SetColours(pair.fg, pair.bg); }

}  // namespace mulvorak
