// Hoop stresses (equations 50 to 55), governing locations with their tie rules, the
// settlement comparison of the operating cases, and the utilisation ratios 7-22 to 7-31,
// in the order of work of the verification; the buckling check comes last.
#include "calc/verification.hpp"

#include <cassert>
#include <cmath>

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
  // Membrane plus bending: the edge value of larger magnitude, with its sign; a tie takes
  // the minus edge.
  float Mb() const { return std::fabs(plus) > std::fabs(minus) ? plus : minus; }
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
  c.governingM = Governing(c.sMF, c.sMS, c.sMU);
  c.governingMb = Governing(c.sMbF, c.sMbS, c.sMbU);
  return c;
}

// A settlement comparison stress replaces the governing stress only when it is strictly
// larger than its magnitude.
void Settle(const WorkingValues& in, float sigmaML, const HoopStresses& h, CaseVerification& c,
            FiniteGuard& g) {
  const ComparisonStresses cmp = CompareWithSettlementChecked(
      in, sigmaML, h.f.m, h.s.m, h.f.plus, h.f.minus, h.s.plus, h.s.minus, g);
  c.comparison = cmp;
  if (std::fabs(c.governingM.value) < cmp.m.value) c.governingM = cmp.m;
  if (std::fabs(c.governingMb.value) < cmp.mb.value) c.governingMb = cmp.mb;
}

void Ratios(CaseVerification& c, float zulM, float zulMb, FiniteGuard& g) {
  c.alphaM = g.Store(g.Quotient(std::fabs(c.governingM.value), zulM));
  c.alphaMb = g.Store(g.Quotient(std::fabs(c.governingMb.value), zulMb));
}

VerificationResult Verification(const WorkingValues& in, const LoadCaseResult& nb,
                                const LoadCaseResult* db, const LoadCaseResult* wd,
                                const AssemblyResult& assembly, const AllowableResult& al,
                                const LongitudinalResult& longitudinal, FiniteGuard& g) {
  const bool sandBed = in.jnSandbett == 1;
  const bool withDb = in.pB != 0;
  const bool withWd = in.pP != 0;
  const bool settlement = in.fMax != 0;
  assert(!sandBed || assembly.ed.has_value());
  assert(!withDb || db != nullptr);
  assert(!withWd || wd != nullptr);
  assert(!settlement || longitudinal.sigmaML.has_value());

  // Hoop stresses of every case that exists.
  HoopStresses hED, hDB, hWD;
  if (sandBed) hED = FormHoopStresses(*assembly.ed, al, g);
  const HoopStresses hEZ = FormHoopStresses(assembly.ez, al, g);
  const HoopStresses hNB = FormHoopStresses(nb.Set(), al, g);
  if (withDb) hDB = FormHoopStresses(db->Set(), al, g);
  if (withWd) hWD = FormHoopStresses(wd->Set(), al, g);

  VerificationResult v;
  // The assembly states against the test and installation limits, normal operation
  // (with settlement) against the operating limits.
  if (sandBed) {
    v.ed = Govern(hED);
    Ratios(*v.ed, al.zulSigmaMP, al.zulSigmaMbP, g);
  }
  v.ez = Govern(hEZ);
  Ratios(v.ez, al.zulSigmaME, al.zulSigmaMbE, g);
  v.nb = Govern(hNB);
  if (settlement) Settle(in, *longitudinal.sigmaML, hNB, v.nb, g);
  Ratios(v.nb, al.zulSigmaMB, al.zulSigmaMbB, g);

  // Pressure-less operation against the operating limits, the recurring test against the
  // test limits.
  if (withDb) {
    v.db = Govern(hDB);
    if (settlement) Settle(in, *longitudinal.sigmaML, hDB, *v.db, g);
    Ratios(*v.db, al.zulSigmaMB, al.zulSigmaMbB, g);
  }
  if (withWd) {
    v.wd = Govern(hWD);
    if (settlement) Settle(in, *longitudinal.sigmaML, hWD, *v.wd, g);
    Ratios(*v.wd, al.zulSigmaMP, al.zulSigmaMbP, g);
  }

  if (settlement) v.buckling = ComputeBucklingChecked(in, *longitudinal.sigmaML, g);
  return v;
}

}  // namespace

StageOutcome<VerificationResult> ComputeVerification(const WorkingValues& in,
                                                     const LoadCaseResult& nb,
                                                     const LoadCaseResult* db,
                                                     const LoadCaseResult* wd,
                                                     const AssemblyResult& assembly,
                                                     const AllowableResult& allowable,
                                                     const LongitudinalResult& longitudinal) {
  return Guarded([&](FiniteGuard& g) {
    return Verification(in, nb, db, wd, assembly, allowable, longitudinal, g);
  });
}

}  // namespace mulvorak
