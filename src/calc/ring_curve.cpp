#include "calc/ring_curve.hpp"

#include <algorithm>
#include <cstddef>

namespace mulvorak {
namespace {

constexpr int kFirstSpringline = 20, kLastSpringline = 135;

double ValueOf(const RingPoint& p, RingQuantity q) { return q == RingQuantity::M ? p.m : p.n; }

// Fills the angles strictly between two computed ones on the straight line between them.
void Bridge(RingCurve& curve, int from, int to) {
  const double a = curve[static_cast<std::size_t>(from)].value;
  const double b = curve[static_cast<std::size_t>(to)].value;
  for (int angle = from + 1; angle < to; ++angle) {
    curve[static_cast<std::size_t>(angle)].value = a + (b - a) * (angle - from) / (to - from);
  }
}

}  // namespace

RingCurve SampleRing(const std::array<RingPoint, kRingPoints>& ring, RingQuantity q) {
  RingCurve curve{};
  for (const RingPoint& p : ring) {
    if (p.angle < 0 || p.angle >= kRingAngles) continue;  // never in a computed profile
    curve[static_cast<std::size_t>(p.angle)] = {ValueOf(p, q), true};
  }
  Bridge(curve, 0, kFirstSpringline);
  Bridge(curve, kLastSpringline, kRingAngles - 1);
  return curve;
}

std::array<GoverningPoint, 3> GoverningPoints(const LoadCaseResult& r, RingQuantity q) {
  // Without a moment of the governing sign the record may still hold the angle it had
  // before the search (0 in the first computation); it is shown where it points.
  const int springline = std::clamp(r.fiMU, 0, kRingAngles - 1);
  if (q == RingQuantity::M) {
    return {{{0, r.mF, "M-F"},
             {springline, r.mU, r.mUIsMin ? "min-M-U" : "max-M-U"},
             {180, r.mS, "M-S"}}};
  }
  return {{{0, r.nF, "N-F"}, {springline, r.zugehNU, "zugeh-N-U"}, {180, r.nS, "N-S"}}};
}

}  // namespace mulvorak
