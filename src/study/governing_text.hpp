// The words of a governing ring value as the section-force screen and the ring pictures
// write them beside the curve.
#pragma once

#include <string>

#include "calc/ring_curve.hpp"

namespace mulvorak {

// "M-F = 461.87", and for the springline with its angle "min-M-U = -399.20 (37°)" (code
// page 437).
std::string GoverningText(const GoverningPoint& p, bool withAngle);

}  // namespace mulvorak
