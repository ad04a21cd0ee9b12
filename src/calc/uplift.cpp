// B, G-St, G-Boden, G-Beton, G-stb, eta, alpha-Auftrieb, alpha-UPL and R-erf; z upward from
// the invert, the water at z = h-Gw, the ground surface at z = 2 r + h-F.
#include "calc/uplift.hpp"

#include <algorithm>
#include <cmath>

#include "calc/checked.hpp"
#include "calc/constants.hpp"

namespace mulvorak {

double SubmergedCircleArea(double r, double h) {
  if (h <= 0) return 0;
  if (h >= 2 * r) return kPi * r * r;
  return r * r * std::acos((r - h) / r) - (r - h) * std::sqrt(2 * r * h - h * h);
}

double WetShoulderArea(double r, double y) {
  y = std::clamp(y, 0.0, r);
  return 2 * r * y - y * std::sqrt(r * r - y * y) - r * r * std::asin(y / r);
}

std::optional<UpliftResult> ComputeUplift(const WorkingValues& in) {
  if (!(in.hGw > 0)) return std::nullopt;
  FiniteGuard g;
  UpliftResult u;
  const double r = in.rI, t = in.tEffI, d = 2 * r, w = in.hGw;
  const double dBeton = in.dBeton, slabUnder = d + double{in.hF} - dBeton;
  u.aB = g.Store(SubmergedCircleArea(r, w));
  u.b = g.Store(double{in.gammaW} * u.aB);
  u.gSt = g.Store(double{in.gammaSt} * kPi * (r * r - (r - t) * (r - t)));
  // The cover, width D from the crown to the underside of the slab, wet below the water.
  const double cover = std::max(0.0, slabUnder - d);
  u.coverWet = g.Store(std::clamp(w - d, 0.0, cover));
  u.coverDry = g.Store(cover - u.coverWet);
  const double coverSoil =
      d * (double{in.gammaBEGw} * u.coverWet + double{in.gammaBErd} * u.coverDry);
  // The two shoulders beside the upper half, wet from the springline up to the water.
  u.shoulders = g.Store(2 * r * r - kPi * r * r / 2);
  u.shouldersWet = g.Store(WetShoulderArea(r, w - r));
  const double shoulderSoil = double{in.gammaBHGw} * u.shouldersWet +
                              double{in.gammaBHin} * (double{u.shoulders} - u.shouldersWet);
  u.gBoden = g.Store(coverSoil + shoulderSoil);
  // The slab on top of the cover, lighter by the water's weight where it is submerged.
  u.slabWet = g.Store(std::clamp(w - slabUnder, 0.0, dBeton));
  u.slabDry = g.Store(dBeton - u.slabWet);
  u.gBeton = g.Store(d * ((double{in.gammaBeton} - in.gammaW) * u.slabWet +
                          double{in.gammaBeton} * u.slabDry));
  u.gStb = g.Store(double{u.gSt} + u.gBoden + u.gBeton);
  u.eta = g.Store(g.Quotient(u.gStb, u.b));
  u.alphaAuftrieb = g.Store(g.Quotient(kUpliftSafety * u.b, u.gStb));
  u.alphaUpl = g.Store(g.Quotient(kGammaGDst * u.b, kGammaGStb * u.gStb));
  u.rErf = g.Store(std::max(0.0, kUpliftSafety * u.b - u.gStb));
  if (in.lA > 0) u.rErfGesamt = g.Store(double{u.rErf} * in.lA);
  if (g.Failed()) return std::nullopt;
  return u;
}

}  // namespace mulvorak
