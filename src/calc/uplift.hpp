// The uplift of the empty tank in ground water, per mm of shell length (the ends are not
// counted): the buoyancy of the submerged part of the circle against what holds the tank
// down (its corroded wall, the soil above it and the slab), as the 1.3-fold safety of the
// empty tank and as the uplift limit state with the partial factors 1.0 and 0.9.
#pragma once

#include <optional>

#include "calc/results.hpp"
#include "data/working_values.hpp"

namespace mulvorak {

// The factor of the empty tank's safety against floating, and the two partial factors of
// the uplift limit state (destabilising permanent, stabilising permanent).
inline constexpr double kUpliftSafety = 1.3;
inline constexpr double kGammaGDst = 1.0;
inline constexpr double kGammaGStb = 0.9;

// Nothing without ground water (h-Gw 0) or where a value would not be finite.
std::optional<UpliftResult> ComputeUplift(const WorkingValues& in);

// The submerged area of a circle of radius r in water of depth h above its lowest point
// (mm^2), and the wet part of the two shoulders (the area between the circle and its
// enclosing square above the springline) up to y above the springline.
double SubmergedCircleArea(double r, double h);
double WetShoulderArea(double r, double y);

}  // namespace mulvorak
