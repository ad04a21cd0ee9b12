// Hoop stresses (equations 50 to 55), governing locations with their tie rules, the
// settlement comparison of the operating cases, and the utilisation ratios 7-22 to 7-31,
// in the order of work of the verification; the buckling check comes last.
#include "calc/verification.hpp"

#include <array>
#include <cassert>
#include <cmath>
#include <optional>

#include "calc/buckling.hpp"
#include "calc/checked.hpp"
#include "calc/longitudinal.hpp"

namespace mulvorak {

const char* LocationText(Location loc) {
  static constexpr const char* kTexts[] = {"First", "Sohle", "Ulme"};
  return kTexts[static_cast<int>(loc)];
}

namespace {

// The stresses of one load case at crown, bottom and springline: membrane N / A-Tank and
// the two edge values membrane +/- M / W-Tank.
struct PointStress {
  float m = 0, plus = 0, minus = 0;
  float Mb() const { return PlusEdgeGoverns(plus, minus) ? plus : minus; }
};
struct HoopStresses {
  PointStress f, s, u;
};

PointStress AtPoint(float n, float m, const AllowableResult& al, FiniteGuard& g) {
  PointStress p;
  p.m = g.Store(g.Quotient(n, al.aTank));
  const double bending = g.Quotient(m, al.wTank);
  p.plus = g.Store(double{p.m} + bending);
  p.minus = g.Store(double{p.m} - bending);
  return p;
}

HoopStresses FormHoopStresses(const SectionForceSet& set, const AllowableResult& al,
                              FiniteGuard& g) {
  return {AtPoint(set.nF, set.mF, al, g), AtPoint(set.nS, set.mS, al, g),
          AtPoint(set.zugehNU, set.mU, al, g)};
}

// Crown against springline (a tie takes the springline), then the bottom only when its
// magnitude is strictly larger.
StressWithLocation Governing(float crown, float bottom, float springline) {
  StressWithLocation v = std::fabs(crown) > std::fabs(springline)
                             ? StressWithLocation{crown, Location::First}
                             : StressWithLocation{springline, Location::Ulme};
  if (std::fabs(bottom) > std::fabs(v.value)) v = {bottom, Location::Sohle};
  return v;
}

CaseVerification Govern(const HoopStresses& h) {
  CaseVerification c;
  c.sMF = h.f.m;
  c.sMbF = h.f.Mb();
  c.sMS = h.s.m;
  c.sMbS = h.s.Mb();
  c.sMU = h.u.m;
  c.sMbU = h.u.Mb();
  const PointStress* points[3] = {&h.f, &h.s, &h.u};
  for (int i = 0; i < 3; ++i) {
    c.sMPb[i] = points[i]->plus;
    c.sMMb[i] = points[i]->minus;
  }
  c.governingM = Governing(c.sMF, c.sMS, c.sMU);
  c.governingMb = Governing(c.sMbF, c.sMbS, c.sMbU);
  return c;
}

// A settlement comparison stress replaces the governing stress only when it is strictly
// larger than its magnitude.
void Settle(const WorkingValues& in, float sigmaML, const HoopStresses& h, CaseVerification& c,
            FiniteGuard& g) {
  const ComparisonStresses cmp = CompareWithSettlementChecked(in, sigmaML, h.f.m, h.s.m, h.f.plus,
                                                              h.f.minus, h.s.plus, h.s.minus, g);
  c.comparison = cmp;
  if (std::fabs(c.governingM.value) < cmp.m.value) c.governingM = cmp.m;
  if (std::fabs(c.governingMb.value) < cmp.mb.value) c.governingMb = cmp.mb;
}

void Ratios(CaseVerification& c, float zulM, float zulMb, FiniteGuard& g) {
  c.alphaM = g.Store(g.Quotient(std::fabs(c.governingM.value), zulM));
  c.alphaMb = g.Store(g.Quotient(std::fabs(c.governingMb.value), zulMb));
}

VerificationResult Verification(const WorkingValues& in, const PerCase<LoadCaseResult>& operating,
                                const AssemblyResult& assembly, const AllowableResult& al,
                                const LongitudinalResult& longitudinal, FiniteGuard& g) {
  const bool settlement = in.fMax != 0;
  assert(!settlement || longitudinal.sigmaML.has_value());

  // Hoop stresses of every case that exists, in the table's order.
  std::array<std::optional<HoopStresses>, kLoadCaseCount> hoop;
  for (const LoadCaseRow& row : kLoadCases) {
    if (!row.computed(in)) continue;
    const std::optional<SectionForceSet> set = CaseForces(operating, assembly, row.id);
    assert(set.has_value());
    hoop[CaseIndex(row.id)] = FormHoopStresses(*set, al, g);
  }

  // Each case against its limits; the operating cases with the settlement comparison.
  VerificationResult v;
  for (const LoadCaseRow& row : kLoadCases) {
    const std::optional<HoopStresses>& h = hoop[CaseIndex(row.id)];
    if (!h) continue;
    CaseVerification& c = v.cases[row.id].emplace(Govern(*h));
    if (row.operating && settlement) Settle(in, *longitudinal.sigmaML, *h, c, g);
    const AllowablePair zul = AllowableFor(al, row.limits);
    Ratios(c, zul.m, zul.mb, g);
  }

  if (settlement) v.buckling = ComputeBucklingChecked(in, *longitudinal.sigmaML, g);
  return v;
}

}  // namespace

StageOutcome<VerificationResult> ComputeVerification(const WorkingValues& in,
                                                     const PerCase<LoadCaseResult>& operating,
                                                     const AssemblyResult& assembly,
                                                     const AllowableResult& allowable,
                                                     const LongitudinalResult& longitudinal) {
  return Guarded([&](FiniteGuard& g) {
    return Verification(in, operating, assembly, allowable, longitudinal, g);
  });
}

}  // namespace mulvorak
