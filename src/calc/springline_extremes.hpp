// The search for the extreme springline moments over the angles of one load case.
#pragma once

#include "calc/ring_solution.hpp"

namespace mulvorak {

// The extreme springline moment of one sign with what was found with it.
struct SpringRecord {
  float m = 0;
  float alpha = 0;
  float n = 0;
  int angle = 0;
  float n0 = 0, nt = 0, nr = 0;
};

// Running minimum and maximum; every search starts both from zeros. Strict comparisons:
// of equal extremes the smallest angle (the first offered) wins. withAlpha: the angle's own
// iteration set alpha (the record keeps it); at a fixed alpha the record's alpha stays.
struct SpringlineExtremes {
  SpringRecord min, max;
  void Offer(const PointForces& pf, int angle, bool withAlpha) {
    if (pf.m < min.m) Record(min, pf, angle, withAlpha);
    if (pf.m > max.m) Record(max, pf, angle, withAlpha);
  }
  static void Record(SpringRecord& rec, const PointForces& pf, int angle, bool withAlpha) {
    rec.m = pf.m;
    if (withAlpha) rec.alpha = pf.alpha;
    rec.n = pf.n;
    rec.angle = angle;
    rec.n0 = pf.n0;
    rec.nt = pf.nt;
    rec.nr = pf.nr;
  }
};

}  // namespace mulvorak
