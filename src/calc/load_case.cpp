// One operating load case. N-variabel decides where the normal force that sets alpha is
// taken: "U" the springline (iteration at every angle, then crown and bottom at the
// governing alpha), " " each place its own (springline, then a crown-driven and a
// bottom-driven iteration), anything else the crown ("F") or the bottom (iteration at crown
// and bottom, then the springline angles at the final alpha).
#include "calc/load_case.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <optional>
#include <span>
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
//
// The search is driven step by step from outside (Next, the step of the lanes, Settle), so
// that the searches of several load cases step their lanes in one call.
class LaneSearch {
 public:
  explicit LaneSearch(Run& run)
      : run_(run),
        start_(run.guard.Store(double{run.pr.alphaGrenz} / 2)),
        frame_{run.pr.beta, run.pr.alphaGrenz, run.pr.pFirstUlme, run.pr.pR0FU, run.pr.pT1,
               run.pI,      run.frame,         run.curvature} {
    first_.curvature = run.curvature;
    SetUpRing(start_, run.pr.beta, first_, run.guard);
    SolveRing(first_, run.guard);
    sharedFailed_ = run.guard.Failed();
  }

  // The lanes of the next step with the solution they share (or none); false when the
  // search has ended.
  bool Next(SpringlineGroup& group) {
    group.frame = &frame_;
    group.lanes = &step_;
    if (firstSteps_) {
      if (from_ <= kLastAngle && from_ < failedAngle_) {
        for (int l = 0; l < kLanes; ++l) {
          step_.active[l] = from_ + l <= kLastAngle;
          if (!step_.active[l]) continue;
          Place(l, from_ + l, start_);
          lanes_[l].step = 1;
          lanes_[l].starts.clear();
        }
        group.shared = &first_;
        unusable_ = sharedFailed_;
        return true;
      }
      // The further steps, each lane from its own set-up and solution; when every lane is
      // at alpha 0 (the ring in tension), from the solution there, made once.
      firstSteps_ = false;
      for (Lane& lane : lanes_) lane.angle = 0;
    }
    bool any = false;
    for (int l = 0; l < kLanes; ++l) {
      Lane& lane = lanes_[l];
      if (lane.angle > failedAngle_) lane.angle = 0;
      if (lane.angle == 0) {
        step_.active[l] = taken_ < pending_ && goesOn_[taken_] < failedAngle_;
        if (!step_.active[l]) continue;
        Place(l, goesOn_[taken_], firstAlpha_[taken_]);
        ++taken_;
        lane.step = 1;
        lane.starts.assign(1, start_);
      }
      ++lane.step;
      any = true;
    }
    if (!any) return false;
    bool tension = true;
    for (int l = 0; l < kLanes; ++l) {
      tension = tension && !(step_.active[l] && step_.alpha[l] != 0);
    }
    group.shared = tension ? &run_.Zero() : nullptr;
    unusable_ = tension && run_.zeroGuard.Failed();
    return true;
  }

  // After the step of the lanes: each lane's outcome.
  void Settle() {
    if (firstSteps_) {
      // The angles whose iterations go on, in order, with the alpha of their first step.
      for (int l = 0; l < kLanes; ++l) {
        if (step_.active[l] && SettleLane(l)) {
          goesOn_[pending_] = lanes_[l].angle;
          firstAlpha_[pending_++] = step_.alpha[l];
        }
      }
      from_ += kLanes;
      return;
    }
    for (int l = 0; l < kLanes; ++l) {
      if (step_.active[l] && !SettleLane(l)) lanes_[l].angle = 0;
    }
  }

  // The records in angle order; false (run.failure set) on a failure.
  bool Finish(SpringlineExtremes& ex, RingProfile& ring) {
    if (failure_) {
      run_.failure = std::move(failure_);
      return false;
    }
    for (int angle = kFirstAngle; angle <= kLastAngle; ++angle) {
      const PointForces& pf = found_[angle - kFirstAngle];
      ex.Offer(pf, angle, true);
      SpringlineEntry(ring, angle) = ToRingPoint(angle, pf);
    }
    return true;
  }

 private:
  void Place(int l, int angle, float alpha) {
    PlaceAngle(step_, l, SpringlineAngle(angle), angle >= kFirstBeddedAngle, alpha);
    lanes_[l].angle = angle;
    lanes_[l].old = alpha;
  }

  // The outcome of lane l's step, made from a solution that may not be usable: true when the
  // angle's iteration goes on.
  bool SettleLane(int l) {
    Lane& lane = lanes_[l];
    const auto fail = [&](const CalcFailure& f) {
      if (lane.angle < failedAngle_) {
        failedAngle_ = lane.angle;
        failure_ = f;
      }
      return false;
    };
    const Pressures& pr = run_.pr;
    if (step_.checkFailed[l]) {
      if (auto f = CheckRing(lane.old, pr.alphaGrenz, pr.beta)) return fail(*f);
    }
    if (step_.checkFailed[l] || step_.failed[l] || unusable_) {
      return fail(DivisionByZeroFailure());
    }
    lane.starts.push_back(lane.old);
    const float alpha = step_.alpha[l];
    std::optional<CalcFailure> bound;
    if (!run_.Ends(lane.starts, lane.old, alpha, lane.step, bound)) {
      lane.old = alpha;
      return true;
    }
    if (bound) return fail(*bound);
    found_[lane.angle - kFirstAngle] = {step_.m[l],  step_.n0[l], step_.nt[l],
                                        step_.nr[l], step_.n[l],  alpha};
    return false;
  }

  Run& run_;
  float start_;
  SpringlineFrame frame_;
  RingSystem first_;  // the solution at the start value
  bool sharedFailed_ = false;
  bool firstSteps_ = true;
  int from_ = kFirstAngle;  // the first angle of the next first steps
  bool unusable_ = false;   // the shared solution of the current step is not usable
  std::array<PointForces, kAngles> found_;
  int failedAngle_ = kLastAngle + 1;
  std::optional<CalcFailure> failure_;
  std::array<Lane, kLanes> lanes_;
  SpringlineLanes step_;
  // The angles whose iterations go on after their first steps, with their alpha.
  std::array<int, kAngles> goesOn_;
  std::array<float, kAngles> firstAlpha_;
  int pending_ = 0;
  int taken_ = 0;  // of these, the angles placed in lanes
};

// The searches of the load cases side by side: the lanes of every search that goes on are
// stepped in one call. passed[i]: search i ended without a failure (runs[i]->failure set
// otherwise).
void SearchInLanes(std::span<Run* const> runs, std::span<SpringlineExtremes> ex,
                   std::span<RingProfile* const> rings, std::span<char> passed) {
  std::vector<LaneSearch> searches;
  searches.reserve(runs.size());
  for (Run* run : runs) searches.emplace_back(*run);
  std::vector<SpringlineGroup> groups(runs.size());
  std::vector<LaneSearch*> stepping(runs.size());
  std::vector<bool> going(runs.size(), true);
  for (;;) {
    int count = 0;
    for (std::size_t i = 0; i < searches.size(); ++i) {
      if (!going[i]) continue;
      going[i] = searches[i].Next(groups[count]);
      if (going[i]) stepping[count++] = &searches[i];
    }
    if (count == 0) break;
    StepSpringlineGroupsWith(runs.front()->kernel, std::span(groups.data(), count));
    for (int g = 0; g < count; ++g) stepping[g]->Settle();
  }
  for (std::size_t i = 0; i < searches.size(); ++i)
    passed[i] = searches[i].Finish(ex[i], *rings[i]);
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

// Crown and bottom after the springline search (modes 'U' and ' '), from its extremes.
bool AfterSearch(Run& run, char mode, const SpringlineExtremes& ex, LoadCaseResult& res) {
  const SpringRecord& gov = res.mUIsMin ? ex.min : ex.max;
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
    return true;
  }
  // Crown-driven, then bottom-driven from where the first ended; the crown results are
  // those of the first.
  CrownBottom first, second;
  if (!IterateCrownBottom(run, 'F', alpha, first)) return false;
  if (!IterateCrownBottom(run, 'S', alpha, second)) return false;
  TakeCrown(res, first);
  res.alphaF = first.alphaF;
  TakeBottom(res, second);
  res.alphaS = second.alphaS;
  return true;
}

bool SearchesSpringline(char mode) { return mode == 'U' || mode == ' '; }

// The whole computation after the beta check but for the search in lanes; false
// (run.failure set) on a failure.
bool Compute(Run& run, char mode, LoadCaseResult& res) {
  if (SearchesSpringline(mode)) {
    SpringlineExtremes ex;
    return SearchWithIteration(run, ex, res.ring) && AfterSearch(run, mode, ex, res);
  }
  float alpha = run.guard.Store(double{run.pr.alphaGrenz} / 2);
  CrownBottom cb;
  if (!IterateCrownBottom(run, mode, alpha, cb)) return false;
  TakeCrown(res, cb);
  TakeBottom(res, cb);
  res.alphaF = res.alphaS = res.alphaU = alpha;
  SpringlineExtremes ex;
  if (!AngleLoop(run, alpha, ex, res.ring)) return false;
  TakeSpringline(res, res.mUIsMin ? ex.min : ex.max);
  res.systemAlphaU = cb.systemAlpha;  // the angles at the final alpha, the last solution
  res.pointAlphaU = alpha;
  return true;
}

}  // namespace

std::vector<LoadCaseOutcome> ComputeLoadCasesWith(const WorkingValues& in,
                                                  std::span<const float> pIs,
                                                  const LoadCaseOptions& options) {
  FiniteGuard pressureGuard;
  const Pressures pr = ComputePressuresChecked(in, pressureGuard);
  // A working value that is not finite (a number read beyond the float range) would reach
  // the results through a quotient that hides it; it fails like a non-finite result.
  const bool finiteInputs =
      AllFinite({in.rI,        in.tEffI,      in.eI,        in.d,         in.hF,
                 in.hGw,       in.pB,         in.pP,        in.pVer,      in.psi,
                 in.dBeton,    in.gammaBeton, in.gammaBErd, in.gammaBEGw, in.gammaBHin,
                 in.gammaBHGw, in.lambdaBetr, in.eS,        in.fSetz,     in.gammaW,
                 in.gammaSt});
  const Curvature curvature = in.originalCurvature ? Curvature::kOriginal : Curvature::kTrue;
  const RingFrame frame{in.rI, in.eI, pr.iTank};

  const std::size_t cases = pIs.size();
  std::vector<std::optional<CalcFailure>> failures(cases);
  std::vector<LoadCaseResult> results(cases);
  std::vector<Run> runs;
  runs.reserve(cases);
  std::vector<Run*> live;  // the cases past the checks, with their results
  std::vector<LoadCaseResult*> liveResults;
  for (std::size_t i = 0; i < cases; ++i) {
    if (pressureGuard.Failed() || !finiteInputs || !AllFinite({pIs[i]})) {
      failures[i] = DivisionByZeroFailure();
    } else {
      failures[i] = CheckBeta(pr.beta);
    }
    runs.emplace_back(pr, pIs[i], frame, curvature, options);
    results[i].pI = pIs[i];
    results[i].pressures = pr;
    results[i].mUIsMin = pr.pFirstUlme > 0;
    if (failures[i]) continue;
    live.push_back(&runs[i]);
    liveResults.push_back(&results[i]);
  }

  const char mode = in.nVariabel;
  if (SearchesSpringline(mode) && options.sideBySide && !live.empty()) {
    std::vector<SpringlineExtremes> ex(live.size());
    std::vector<RingProfile*> rings;
    for (LoadCaseResult* r : liveResults) rings.push_back(&r->ring);
    std::vector<char> searched(live.size());
    SearchInLanes(live, ex, rings, searched);
    for (std::size_t i = 0; i < live.size(); ++i) {
      if (searched[i]) AfterSearch(*live[i], mode, ex[i], *liveResults[i]);
    }
  } else {
    for (std::size_t i = 0; i < live.size(); ++i) Compute(*live[i], mode, *liveResults[i]);
  }

  std::vector<LoadCaseOutcome> out;
  out.reserve(cases);
  for (std::size_t i = 0; i < cases; ++i) {
    if (failures[i]) {
      out.emplace_back(*failures[i]);
    } else if (runs[i].failure) {
      out.emplace_back(*runs[i].failure);
    } else {
      results[i].cycles = runs[i].cycles;
      results[i].maxSteps = runs[i].longest;
      out.emplace_back(std::move(results[i]));
    }
  }
  return out;
}

LoadCaseOutcome ComputeLoadCaseWith(const WorkingValues& in, float pI,
                                    const LoadCaseOptions& options) {
  return std::move(ComputeLoadCasesWith(in, std::span(&pI, 1), options).front());
}

LoadCaseOutcome ComputeLoadCase(const WorkingValues& in, float pI) {
  return ComputeLoadCaseWith(in, pI, LoadCaseOptions{});
}

}  // namespace mulvorak
