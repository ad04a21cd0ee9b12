// One operating load case. N-variabel decides where the normal force that sets alpha is
// taken: "U" the springline (iteration at every angle, then crown and bottom at the
// governing alpha), " " each place its own (springline, then a crown-driven and a
// bottom-driven iteration), anything else the crown ("F") or the bottom (iteration at crown
// and bottom, then the springline angles at the final alpha).
#include "calc/load_case.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "calc/checked.hpp"
#include "calc/constants.hpp"
#include "calc/pressures.hpp"
#include "calc/ring_lanes.hpp"
#include "calc/ring_solution.hpp"
#include "calc/springline_extremes.hpp"

namespace mulvorak {

namespace {

constexpr int kFirstAngle = 20;  // springline angles, whole degrees from the crown
constexpr int kLastAngle = 135;
constexpr int kAngles = kLastAngle - kFirstAngle + 1;
constexpr int kFirstBeddedAngle = 46;  // from here the bedded-zone coefficients

// The springline angles with their trigonometric values, formed once: phi = angle pi / 180.
const RingAngle& SpringlineAngle(int angle) {
  static const auto table = [] {
    std::array<RingAngle, kAngles> t;
    FiniteGuard guard;
    for (int a = kFirstAngle; a <= kLastAngle; ++a) {
      t[a - kFirstAngle] = MakeRingAngle(guard.Store(a * kPi / 180), guard);
    }
    return t;
  }();
  return table[angle - kFirstAngle];
}

using RingProfile = std::array<RingPoint, kRingPoints>;

// The profile entry of a springline angle: index 1 for 20 degrees, after the crown.
RingPoint& SpringlineEntry(RingProfile& ring, int angle) { return ring[angle - kFirstAngle + 1]; }

RingPoint ToRingPoint(int angle, const PointForces& pf) { return {angle, pf.m, pf.n, pf.alpha}; }

// Crown and bottom results of one evaluation.
struct CrownBottom {
  float wF = 0;
  PointForces crown, bottom;
  float alphaF = 0, alphaS = 0;  // the crown and the bottom candidate
  float systemAlpha = 0;         // the alpha the system was solved at
  float bottomAlpha = 0;         // the alpha of the bottom's coefficients
};

// After a step that started from `old` and produced `alpha`: the iteration goes on, ends by
// the convergence test or on a rounding cycle (alpha is the start of an earlier step), or
// has reached the step bound.
enum class StepEnd { GoesOn, Converged, Cycle, Bound };
StepEnd EndOfStep(const std::vector<float>& starts, float old, float alpha, int step,
                  int maxSteps) {
  if (!(std::fabs(double{alpha} - old) > 0.0001 * alpha)) return StepEnd::Converged;
  if (std::find(starts.begin(), starts.end(), alpha) != starts.end()) return StepEnd::Cycle;
  if (step >= maxSteps) return StepEnd::Bound;
  return StepEnd::GoesOn;
}

// Everything one load-case computation shares between its steps.
struct Run {
  Run(const Pressures& pressures, float caseP, RingFrame ring, Curvature form,
      const LoadCaseOptions& options)
      : pr(pressures),
        pI(caseP),
        frame(ring),
        curvature(form),
        maxSteps(options.maxSteps),
        sideBySide(options.sideBySide),
        kernel(options.kernel) {
    ntCrownBottom = guard.Store(double{pr.pT1} * frame.r / 2);
    sys.curvature = curvature;
    starts.reserve(16);
  }

  const Pressures& pr;
  float pI;
  RingFrame frame;
  Curvature curvature;  // of every system of the run
  int maxSteps;
  bool sideBySide;          // the angles in lanes, the solution at alpha 0 made once
  LaneKernel kernel;        // the build of the lanes
  float ntCrownBottom = 0;  // Nt at crown and bottom: p-t1 r / 2
  FiniteGuard guard;
  std::optional<CalcFailure> failure;
  RingSystem sys;             // the last set-up and solution
  std::vector<float> starts;  // the start values of the steps of the current iteration
  int cycles = 0;
  int longest = 0;
  std::optional<RingSystem> zero;  // the solution at alpha 0, once made
  FiniteGuard zeroGuard;

  // The two checks at the start of a step; false (and the failure set) when one fails.
  bool Check(float alpha) {
    failure = CheckRing(alpha, pr.alphaGrenz, pr.beta);
    return !failure;
  }
  void SetUpAndSolve(float alpha) {
    if (sideBySide && alpha == 0) {
      sys = Zero();
      if (zeroGuard.Failed()) guard.Fail();
      return;
    }
    SetUpRing(alpha, pr.beta, sys, guard);
    SolveRing(sys, guard);
  }
  // The ring in tension: the same system at every step and angle.
  const RingSystem& Zero() {
    if (!zero) {
      zero.emplace().curvature = curvature;
      SetUpRing(0, pr.beta, *zero, zeroGuard);
      SolveRing(*zero, zeroGuard);
    }
    return *zero;
  }
  // False (and the failure set) when a division by zero or a non-finite value was met.
  bool Finite() {
    if (guard.Failed()) failure = DivisionByZeroFailure();
    return !failure;
  }
  // True when the iteration with these start values ends after this step; at the step
  // bound with `bound` set.
  bool Ends(const std::vector<float>& begun, float old, float alpha, int step,
            std::optional<CalcFailure>& bound) {
    const StepEnd end = EndOfStep(begun, old, alpha, step, maxSteps);
    if (end == StepEnd::GoesOn) return false;
    if (end == StepEnd::Cycle) ++cycles;
    if (end == StepEnd::Bound) bound = NoConvergenceFailure(alpha);
    longest = std::max(longest, step);
    return true;
  }
  bool Ends(float old, float alpha, int step) { return Ends(starts, old, alpha, step, failure); }
  void BeginIteration() { starts.clear(); }
  void BeginStep(float old) { starts.push_back(old); }

  PointForces SpringlinePoint(const RingSystem& solved, int angle, float alpha,
                              FiniteGuard& g) const {
    const RingAngle& ra = SpringlineAngle(angle);
    const Coefficients mn = angle < kFirstBeddedAngle
                                ? UpperZoneCoefficients(solved, alpha, ra, g)
                                : BeddedZoneCoefficients(solved, alpha, ra, g);
    const float nt = g.Store(double{pr.pT1} * frame.r / 2 * ra.cos2Phi);
    return EvaluatePoint(solved, mn, alpha, {pr.pFirstUlme, pr.pR0FU, nt, pI}, frame, g);
  }

  // Crown, then bottom, from the last solution. The bottom is evaluated with the alpha the
  // crown left, or with `alpha` again when restore is set.
  CrownBottom CrownAndBottom(float alpha, bool restore) {
    CrownBottom cb;
    const CrownCoefficients crown = CrownCoefficientsAt(sys, alpha, pr.pFirstUlme, frame, guard);
    cb.wF = crown.wF;
    cb.crown = EvaluatePoint(sys, crown.mn, alpha, {pr.pFirstUlme, pr.pR0FU, ntCrownBottom, pI},
                             frame, guard);
    cb.alphaF = cb.crown.alpha;
    const float bottomAlpha = restore ? alpha : cb.alphaF;
    cb.systemAlpha = alpha;
    cb.bottomAlpha = bottomAlpha;
    const Coefficients bottom = BottomCoefficients(sys, bottomAlpha, guard);
    cb.bottom = EvaluatePoint(sys, bottom, bottomAlpha, {pr.pSohle, pr.pR0SU, ntCrownBottom, pI},
                              frame, guard);
    cb.alphaS = cb.bottom.alpha;
    return cb;
  }
};

// (A) The springline search with an iteration of alpha at every angle, one angle after the
// other. Every angle starts from alpha-grenz / 2, so the set-up and solution of the first
// step are made once.
bool SearchWithIteration(Run& run, SpringlineExtremes& ex, RingProfile& ring) {
  const float start = run.guard.Store(double{run.pr.alphaGrenz} / 2);
  RingSystem first;
  first.curvature = run.curvature;
  SetUpRing(start, run.pr.beta, first, run.guard);
  SolveRing(first, run.guard);
  for (int angle = kFirstAngle; angle <= kLastAngle; ++angle) {
    float alpha = start;
    PointForces pf;
    run.BeginIteration();
    for (int step = 1;; ++step) {
      if (!run.Check(alpha)) return false;
      const float old = alpha;
      run.BeginStep(old);
      if (step > 1) run.SetUpAndSolve(alpha);
      pf = run.SpringlinePoint(step > 1 ? run.sys : first, angle, alpha, run.guard);
      if (!run.Finite()) return false;
      alpha = pf.alpha;
      if (run.Ends(old, alpha, step)) break;
    }
    if (run.failure) return false;
    ex.Offer(pf, angle, true);
    SpringlineEntry(ring, angle) = ToRingPoint(angle, pf);
  }
  return true;
}

// One angle of the side-by-side springline search: its steps and start values.
struct Lane {
  int angle = 0;  // 0: the lane is free
  int step = 0;
  float old = 0;  // the start value of the current step
  std::vector<float> starts;
};

// (A) side by side: kLanes angles iterate at once, each lane with its own alpha and step
// count, taking the next angle when its own ends; whole steps (checks, set-up and solution,
// coefficients, point forces, convergence test) are made for all lanes together. Every angle
// starts from alpha-grenz / 2, so the first steps of all angles are made first, from the one
// solution at that alpha. Every lane makes the steps of SearchWithIteration in the same
// order, and the records are offered in angle order at the end, so the results are the same
// bits. A failure is that of the smallest failing angle: the angles before it end as they
// would one after the other, the angles after it are not needed.
bool SearchInLanes(Run& run, SpringlineExtremes& ex, RingProfile& ring) {
  const Pressures& pr = run.pr;
  const float start = run.guard.Store(double{pr.alphaGrenz} / 2);
  RingSystem first;
  first.curvature = run.curvature;
  SetUpRing(start, pr.beta, first, run.guard);
  SolveRing(first, run.guard);
  const bool sharedFailed = run.guard.Failed();
  const SpringlineFrame frame{pr.beta, pr.alphaGrenz, pr.pFirstUlme, pr.pR0FU,
                              pr.pT1,  run.pI,        run.frame,     run.curvature};

  std::array<PointForces, kAngles> found;
  int failedAngle = kLastAngle + 1;
  std::optional<CalcFailure> failure;
  std::array<Lane, kLanes> lanes;
  SpringlineLanes step;
  // The outcome of lane l's step, made from a solution that may not be usable: true when the
  // angle's iteration goes on.
  const auto settle = [&](int l, bool unusable) {
    Lane& lane = lanes[l];
    const auto fail = [&](const CalcFailure& f) {
      if (lane.angle < failedAngle) {
        failedAngle = lane.angle;
        failure = f;
      }
      return false;
    };
    if (step.checkFailed[l]) {
      if (auto f = CheckRing(lane.old, pr.alphaGrenz, pr.beta)) return fail(*f);
    }
    if (step.checkFailed[l] || step.failed[l] || unusable) {
      return fail(DivisionByZeroFailure());
    }
    lane.starts.push_back(lane.old);
    const float alpha = step.alpha[l];
    std::optional<CalcFailure> bound;
    if (!run.Ends(lane.starts, lane.old, alpha, lane.step, bound)) {
      lane.old = alpha;
      return true;
    }
    if (bound) return fail(*bound);
    found[lane.angle - kFirstAngle] = {step.m[l],  step.n0[l], step.nt[l],
                                       step.nr[l], step.n[l],  alpha};
    return false;
  };
  const auto place = [&](int l, int angle, float alpha) {
    PlaceAngle(step, l, SpringlineAngle(angle), angle >= kFirstBeddedAngle, alpha);
    lanes[l].angle = angle;
    lanes[l].old = alpha;
  };

  // The first steps, kLanes angles at a time; the angles whose iterations go on, in order,
  // with the alpha of their first step.
  std::array<int, kAngles> goesOn;
  std::array<float, kAngles> firstAlpha;
  int pending = 0;
  for (int from = kFirstAngle; from <= kLastAngle && from < failedAngle; from += kLanes) {
    for (int l = 0; l < kLanes; ++l) {
      step.active[l] = from + l <= kLastAngle;
      if (!step.active[l]) continue;
      place(l, from + l, start);
      lanes[l].step = 1;
      lanes[l].starts.clear();
    }
    StepSpringlineLanesWith(run.kernel, frame, &first, step);
    for (int l = 0; l < kLanes; ++l) {
      if (step.active[l] && settle(l, sharedFailed)) {
        goesOn[pending] = lanes[l].angle;
        firstAlpha[pending++] = step.alpha[l];
      }
    }
  }

  // The further steps, each lane from its own set-up and solution; when every lane is at
  // alpha 0 (the ring in tension), from the solution there, made once.
  int taken = 0;
  for (Lane& lane : lanes) lane.angle = 0;
  for (;;) {
    bool any = false;
    for (int l = 0; l < kLanes; ++l) {
      Lane& lane = lanes[l];
      if (lane.angle > failedAngle) lane.angle = 0;
      if (lane.angle == 0) {
        step.active[l] = taken < pending && goesOn[taken] < failedAngle;
        if (!step.active[l]) continue;
        place(l, goesOn[taken], firstAlpha[taken]);
        ++taken;
        lane.step = 1;
        lane.starts.assign(1, start);
      }
      ++lane.step;
      any = true;
    }
    if (!any) break;
    bool tension = true;
    for (int l = 0; l < kLanes; ++l) tension = tension && !(step.active[l] && step.alpha[l] != 0);
    StepSpringlineLanesWith(run.kernel, frame, tension ? &run.Zero() : nullptr, step);
    const bool unusable = tension && run.zeroGuard.Failed();
    for (int l = 0; l < kLanes; ++l) {
      if (step.active[l] && !settle(l, unusable)) lanes[l].angle = 0;
    }
  }
  if (failure) {
    run.failure = std::move(failure);
    return false;
  }
  for (int angle = kFirstAngle; angle <= kLastAngle; ++angle) {
    const PointForces& pf = found[angle - kFirstAngle];
    ex.Offer(pf, angle, true);
    SpringlineEntry(ring, angle) = ToRingPoint(angle, pf);
  }
  return true;
}

// (B) The iteration at crown and bottom; alpha follows the crown for mode 'F', otherwise
// the bottom. alpha comes in as the start value and leaves as the final value.
bool IterateCrownBottom(Run& run, char mode, float& alpha, CrownBottom& cb) {
  run.BeginIteration();
  for (int step = 1;; ++step) {
    if (!run.Check(alpha)) return false;
    const float old = alpha;
    run.BeginStep(old);
    run.SetUpAndSolve(alpha);
    cb = run.CrownAndBottom(alpha, false);
    if (!run.Finite()) return false;
    alpha = mode == 'F' ? cb.alphaF : cb.alphaS;
    if (run.Ends(old, alpha, step)) break;
  }
  return !run.failure;
}

// (D) The springline angles at a fixed alpha with the last solution of (B).
bool AngleLoop(Run& run, float alpha, SpringlineExtremes& ex, RingProfile& ring) {
  for (int angle = kFirstAngle; angle <= kLastAngle; ++angle) {
    const PointForces pf = run.SpringlinePoint(run.sys, angle, alpha, run.guard);
    ex.Offer(pf, angle, false);
    SpringlineEntry(ring, angle) = ToRingPoint(angle, pf);
  }
  return run.Finite();
}

void TakeCrown(LoadCaseResult& res, const CrownBottom& cb) {
  res.wF = cb.wF;
  res.mF = cb.crown.m;
  res.nF = cb.crown.n;
  res.n0F = cb.crown.n0;
  res.ntF = cb.crown.nt;
  res.nrF = cb.crown.nr;
  res.systemAlphaF = cb.systemAlpha;
  res.ring.front() = ToRingPoint(0, cb.crown);
}

void TakeBottom(LoadCaseResult& res, const CrownBottom& cb) {
  res.mS = cb.bottom.m;
  res.nS = cb.bottom.n;
  res.n0S = cb.bottom.n0;
  res.ntS = cb.bottom.nt;
  res.nrS = cb.bottom.nr;
  res.systemAlphaS = cb.systemAlpha;
  res.bottomAlphaS = cb.bottomAlpha;
  res.ring.back() = ToRingPoint(180, cb.bottom);
}

void TakeSpringline(LoadCaseResult& res, const SpringRecord& gov) {
  res.mU = gov.m;
  res.fiMU = gov.angle;
  res.zugehNU = gov.n;
  res.n0U = gov.n0;
  res.ntU = gov.nt;
  res.nrU = gov.nr;
}

// The whole computation after the beta check; false (run.failure set) on a failure.
bool Compute(Run& run, char mode, LoadCaseResult& res) {
  const bool minGoverns = run.pr.pFirstUlme > 0;
  res.mUIsMin = minGoverns;
  if (mode == 'U' || mode == ' ') {
    SpringlineExtremes ex;
    if (!(run.sideBySide ? SearchInLanes(run, ex, res.ring)
                         : SearchWithIteration(run, ex, res.ring))) {
      return false;
    }
    const SpringRecord& gov = minGoverns ? ex.min : ex.max;
    TakeSpringline(res, gov);
    float alpha = gov.alpha;
    res.alphaU = alpha;
    if (mode == 'U') {
      // (C) Crown and bottom at the governing alpha, without checks.
      run.SetUpAndSolve(alpha);
      const CrownBottom cb = run.CrownAndBottom(alpha, true);
      if (!run.Finite()) return false;
      TakeCrown(res, cb);
      TakeBottom(res, cb);
      res.alphaF = res.alphaS = alpha;
    } else {
      // Crown-driven, then bottom-driven from where the first ended; the crown results
      // are those of the first.
      CrownBottom first, second;
      if (!IterateCrownBottom(run, 'F', alpha, first)) return false;
      if (!IterateCrownBottom(run, 'S', alpha, second)) return false;
      TakeCrown(res, first);
      res.alphaF = first.alphaF;
      TakeBottom(res, second);
      res.alphaS = second.alphaS;
    }
  } else {
    float alpha = run.guard.Store(double{run.pr.alphaGrenz} / 2);
    CrownBottom cb;
    if (!IterateCrownBottom(run, mode, alpha, cb)) return false;
    TakeCrown(res, cb);
    TakeBottom(res, cb);
    res.alphaF = res.alphaS = res.alphaU = alpha;
    SpringlineExtremes ex;
    if (!AngleLoop(run, alpha, ex, res.ring)) return false;
    TakeSpringline(res, minGoverns ? ex.min : ex.max);
    res.systemAlphaU = cb.systemAlpha;  // the angles at the final alpha, the last solution
    res.pointAlphaU = alpha;
  }
  return true;
}

}  // namespace

LoadCaseOutcome ComputeLoadCaseWith(const WorkingValues& in, float pI,
                                    const LoadCaseOptions& options) {
  FiniteGuard pressureGuard;
  const Pressures pr = ComputePressuresChecked(in, pressureGuard);
  // A working value that is not finite (a number read beyond the float range) would reach
  // the results through a quotient that hides it; it fails like a non-finite result.
  const bool finiteInputs = AllFinite({in.rI,         in.tEffI,
                                       in.eI,         in.d,
                                       in.hF,         in.hGw,
                                       in.pB,         in.pP,
                                       in.pVer,       in.psi,
                                       in.dBeton,     in.gammaBeton,
                                       in.gammaBErd,  in.gammaBEGw,
                                       in.gammaBHin,  in.gammaBHGw,
                                       in.lambdaBetr, in.eS,
                                       in.fSetz,      in.gammaW,
                                       in.gammaSt,    pI});
  if (pressureGuard.Failed() || !finiteInputs) return DivisionByZeroFailure();
  if (auto f = CheckBeta(pr.beta)) return *f;

  Run run(pr, pI, RingFrame{in.rI, in.eI, pr.iTank},
          in.originalCurvature ? Curvature::kOriginal : Curvature::kTrue, options);

  LoadCaseResult res;
  res.pI = pI;
  res.pressures = pr;
  if (!Compute(run, in.nVariabel, res)) return *run.failure;
  res.cycles = run.cycles;
  res.maxSteps = run.longest;
  return res;
}

LoadCaseOutcome ComputeLoadCase(const WorkingValues& in, float pI) {
  return ComputeLoadCaseWith(in, pI, LoadCaseOptions{});
}

}  // namespace mulvorak
