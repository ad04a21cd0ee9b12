// A load case's ring profile as the ring diagrams take it: the moment or the normal force over
// every whole angle from the crown to the bottom, and the three governing values with the
// text the screen and the picture both write beside them. Numbers only, nothing of layout.
#pragma once

#include <array>
#include <string>

#include "calc/results.hpp"

namespace mulvorak {

enum class RingQuantity { M, N };  // bending moment Nmm/mm, normal force N/mm

// One quantity at every whole angle from 0 (crown) to 180 (bottom). The angles the
// computation does not visit (1 to 19, 136 to 179) lie on the straight line between their
// computed neighbours and are marked as not computed.
struct RingSample {
  double value = 0;
  bool computed = false;
};
inline constexpr int kRingAngles = 181;
using RingCurve = std::array<RingSample, kRingAngles>;  // index = angle in degrees
RingCurve SampleRing(const std::array<RingPoint, kRingPoints>& ring, RingQuantity q);

// The three governing values of a quantity as the section-force screen shows them: crown,
// the governing springline angle, bottom.
struct GoverningPoint {
  int angle = 0;  // 0, fi-min-M-U / fi-max-M-U (within 0..180), 180
  double value = 0;
  std::string label;  // "M-F", "min-M-U", "M-S" / "N-F", "zugeh-N-U", "N-S"
};
std::array<GoverningPoint, 3> GoverningPoints(const LoadCaseResult& r, RingQuantity q);

}  // namespace mulvorak
