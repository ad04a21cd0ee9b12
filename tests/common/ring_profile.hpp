// A small ring profile whose curve, panel and picture can be worked by hand: M = 3 at the
// crown, 1 at the bottom, 0 at every springline angle but -2 at 90 degrees, and N = -M.
// Shared by the tests of the ring curve, the screen's panel and the picture's geometry.
#pragma once

#include <array>
#include <cstddef>

#include "calc/results.hpp"

namespace mulvorak::testing {

inline std::array<RingPoint, kRingPoints> Profile() {
  std::array<RingPoint, kRingPoints> ring{};
  ring.front() = {0, 3, -3, 0};
  for (int angle = 20; angle <= 135; ++angle) {
    const float m = angle == 90 ? -2.0f : 0.0f;
    ring[static_cast<std::size_t>(angle - 19)] = {angle, m, -m, 0};
  }
  ring.back() = {180, 1, -1, 0};
  return ring;
}

}  // namespace mulvorak::testing
