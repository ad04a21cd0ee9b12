/*
 * Turns an angle and a value into a picture point, with a frame whose scale the caller sets from
 * the curve's largest magnitude.
 */
#include "report/ring_geometry.hpp"

#include <algorithm>
#include <cmath>

#include "calc/constants.hpp"

namespace mulvorak {

double LengthPerUnit(const RingCurve& curve, double reach) {
  double largest = 0;
  for (const RingSample& s : curve) {
    if (std::isfinite(s.value)) largest = std::max(largest, std::abs(s.value));
  }
  // An all-zero or empty curve gives scale 0, so DiagramPoint then lands on the ring itself
  // instead of dividing by zero.
  return largest > 0 ? reach / largest : 0;
}

PlanePoint PointOnRing(const DiagramFrame& frame, double angle, RingSide side) {
  return DiagramPoint(frame, angle, 0, side);
}

PlanePoint DiagramPoint(const DiagramFrame& frame, double angle, double value, RingSide side) {
  const double phi = angle * kPi / 180;
  const double distance = frame.radius + value * frame.lengthPerUnit;
  const double across = distance * std::sin(phi);
  return {side == RingSide::Right ? frame.centre.x + across : frame.centre.x - across,
          frame.centre.y - distance * std::cos(phi)};
}

}  // namespace mulvorak
