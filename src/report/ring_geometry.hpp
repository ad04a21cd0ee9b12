// The geometry of the ring-diagram picture: a point of the ring of the cross-section and a
// value drawn along the ring's outward normal, in picture coordinates, and the scale that
// gives the largest value of a curve a chosen length. The picture draws with these points.
#pragma once

#include "calc/ring_curve.hpp"

namespace mulvorak {

// Picture coordinates run to the right and downwards. The angle is counted from the crown at
// the top, clockwise on the right half; the left half is its mirror image. A value is drawn
// along the outward normal of the ring, positive values outside, negative inside.
struct PlanePoint {
  double x = 0, y = 0;
};
struct DiagramFrame {
  PlanePoint centre;
  double radius = 1;
  double lengthPerUnit = 0;  // picture length of one unit of the quantity
};
enum class RingSide { Right, Left };

// The length per unit that makes the largest finite magnitude of the curve `reach` long
// (0 for a curve that is zero everywhere).
double LengthPerUnit(const RingCurve& curve, double reach);
PlanePoint PointOnRing(const DiagramFrame& frame, double angle, RingSide side);
PlanePoint DiagramPoint(const DiagramFrame& frame, double angle, double value, RingSide side);

}  // namespace mulvorak
