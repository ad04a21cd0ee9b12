/*
 * Sets the ring forces of the closed-form method beside those of finite-element runs.
 * CompareWithContinuum first runs three checks of the finite-element path, then solves the soil
 * continuum for the operating load cases and pairs the points. Each solve goes through
 * SolveSections, which writes the deck, calls the passed-in solver and reduces the stresses in its
 * output to ring sections; from these the values at crown, side and bottom are picked. A failed
 * step travels as the string alternative of a variant, and the callers hand it on unchanged.
 */
#include "study/fe_comparison.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <variant>
#include <vector>
#include <utility>
#include <cstddef>

#include "calc/checked.hpp"
#include "calc/ring_solution.hpp"
#include "platform/process.hpp"
#include "study/fe_sections.hpp"

namespace mulvorak {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kDegree = kPi / 180;

// The sections of a solved deck, or why there are none.
std::variant<std::vector<FeSection>, std::string> SolveSections(const FeModel& model,
                                                                const FeSolver& solve,
                                                                FeMeshSize* size) {
  const FeDeck deck = WriteFeDeck(model);
  if (size) *size = deck.size;
  const FeSolverRun run = solve(deck.text);
  if (!run.ok) return run.failure;
  const auto points = ReadFeIntegrationPoints(run.dat);
  if (!points) return std::string("Ergebnis von ccx nicht lesbar (keine Spannungen im .dat)");
  auto sections = RingSections(*points, model.r, model.t, model.through);
  // A CPE8R element has two by two integration points, so each element around the half ring yields
  // two sections: 180 elements must give 360. Another count means the output does not match the
  // deck.
  if (!sections || sections->size() != static_cast<std::size_t>(2 * model.around))
    return std::string("Ergebnis von ccx nicht lesbar (Schnitte des Rings unvollständig)");
  // Has to precede the taking of maxima: std::max(n, x) returns n when x is NaN, so a broken
  // section would otherwise vanish from the deviation.
  for (const FeSection& s : *sections)
    if (!std::isfinite(s.n) || !std::isfinite(s.m))
      return std::string("Ergebnis von ccx nicht endlich");
  return std::move(*sections);
}

FePoints PointsOf(const std::vector<FeSection>& sections, bool least) {
  FePoints p;
  const FeSection crown = SectionAt(sections, 0);
  const FeSection bottom = SectionAt(sections, kPi);
  // The side point has no fixed angle. It is the section with the smallest or largest moment in
  // this range, and its normal force and angle come from that same section.
  const FeSection side = ExtremeBetween(sections, 20 * kDegree, 135 * kDegree, least);
  p.mF = crown.m;
  p.nF = crown.n;
  p.mS = bottom.m;
  p.nS = bottom.n;
  p.mU = side.m;
  p.nU = side.n;
  p.phiU = side.phi / kDegree;
  return p;
}

// The largest deviation of the moments over the largest moment, and of the normal forces
// over the largest normal force, of the three points.
double Deviation(const FePoints& a, const FePoints& ref) {
  // Dividing by the largest reference value, not by each point's own, keeps a point with a moment
  // near zero from inflating the ratio. With reference moments 100, -120 and -90 and a largest
  // difference of 1.2 the result is 0.01. The reference needs a nonzero moment and a nonzero
  // normal force; phiU is not compared.
  const double mScale = std::max({std::fabs(ref.mF), std::fabs(ref.mS), std::fabs(ref.mU)});
  const double nScale = std::max({std::fabs(ref.nF), std::fabs(ref.nS), std::fabs(ref.nU)});
  const double m =
      std::max({std::fabs(a.mF - ref.mF), std::fabs(a.mS - ref.mS), std::fabs(a.mU - ref.mU)}) /
      mScale;
  const double n =
      std::max({std::fabs(a.nF - ref.nF), std::fabs(a.nS - ref.nS), std::fabs(a.nU - ref.nU)}) /
      nScale;
  return std::max(m, n);
}

}  // namespace

FeSolver CcxSolver(const std::filesystem::path& program, std::chrono::milliseconds limit) {
  // Both arguments are captured by value because the returned function outlives this call. Each
  // run has its own folder, which goes when the lambda returns, so the .dat must be read before
  // that.
  return [program, limit](const std::string& deck) {
    FeSolverRun run;
    const PrivateFolder folder("fe");
    if (folder.path().empty()) {
      run.failure = "kein temporärer Ordner für ccx";
      return run;
    }
    {
      // The inner block closes the file before ccx opens it. The solver adds the extension to the
      // job name given with -i, so "tank" means tank.inp here and tank.dat below.
      std::ofstream out(folder.path() / "tank.inp", std::ios::binary);
      out << deck;
      // Flushing makes a full disk show up here as a write error instead of later as a solver
      // message.
      if (!out.flush()) {
        run.failure = "Eingabe für ccx nicht schreibbar";
        return run;
      }
    }
    const ProcessRun ccx = RunProcess({program.string(), "-i", "tank"}, folder.path(), "tank.log",
                                      limit, {"OMP_NUM_THREADS=1", "CCX_NPROC_EQUATION_SOLVER=1"});
    if (!ccx.started) {
      run.failure = ccx.reason;
      return run;
    }
    if (ccx.timedOut) {
      // Whole seconds, rounded down: 90000 ms reads as 90 s, 1500 ms as 1 s.
      run.failure = "ccx nach " + std::to_string(limit.count() / 1000) + " s abgebrochen";
      return run;
    }
    std::ifstream in(folder.path() / "tank.dat", std::ios::binary);
    // If ccx wrote no .dat, the stream is not open and the text stays empty, which the test below
    // treats as a failed run.
    run.dat.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    const bool error = ccx.output.find("*ERROR") != std::string::npos;
    if (ccx.exitStatus != 0 || error || run.dat.empty()) {
      // The solver's first error line says most.
      std::string line;
      const std::size_t at = ccx.output.find("*ERROR");
      // When no line break follows, find returns npos and the length stays huge, so substr takes
      // the rest of the output.
      if (at != std::string::npos) line = ccx.output.substr(at, ccx.output.find('\n', at) - at);
      run.failure = "ccx ohne Ergebnis (Status " + std::to_string(ccx.exitStatus) + ")" +
                    (line.empty() ? "" : ": " + line);
      return run;
    }
    run.ok = true;
    return run;
  };
}

std::string CcxVersion(const std::filesystem::path& program) {
  const PrivateFolder folder("fe-version");
  if (folder.path().empty()) return "CalculiX";
  const ProcessRun run = RunProcess({program.string(), "-v"}, folder.path(), "version.log",
                                    std::chrono::milliseconds(10000));
  const std::size_t at = run.output.find("Version ");
  if (!run.started || at == std::string::npos) return "CalculiX";
  // The marker is 8 characters long. In "This is Version 2.20" it starts at 8, so the number runs
  // from 16 to 20 and "2.20" is cut out; a blank or control character ends it.
  std::size_t end = at + 8;
  while (end < run.output.size() && run.output[end] > ' ') ++end;
  return "CalculiX " + run.output.substr(at + 8, end - at - 8);
}

std::variant<FeCheck, std::string> UniformPressureCheck(double r, double t, double e, double p,
                                                        const FeSolver& solve) {
  FeModel model;
  model.kind = FeModelKind::kUniformPressure;
  model.r = r;
  model.t = t;
  model.eSteel = e;
  model.p = p;
  FeMeshSize size;
  auto solved = SolveSections(model, solve, &size);
  if (auto* why = std::get_if<std::string>(&solved)) return *why;
  const auto& sections = std::get<std::vector<FeSection>>(solved);
  FeCheck check;
  check.limit = 0.01;
  check.elements = size.Elements();
  double n = 0, m = 0;
  for (const FeSection& s : sections) {
    // Both ratios divide by p, which must therefore be positive. With p = 0.01 and r = 1000 the
    // expected N is -10, so a section with N = -10.05 deviates by 0.005, and a moment of 50 over p
    // r^2 = 10000 gives 0.005 too.
    n = std::max(n, std::fabs(s.n + p * r) / (p * r));
    m = std::max(m, std::fabs(s.m) / (p * r * r));
  }
  check.deviation = std::max(n, m);
  check.fe = PointsOf(sections, true);
  // Pure membrane state: no moment and the same N at the three points. The angle is copied from
  // the solved side point, as uniform pressure favours none.
  check.reference = {0, -p * r, 0, -p * r, 0, -p * r, check.fe.phiU};
  return check;
}

std::variant<FeCheck, std::string> BeddedRingCheck(double r, double t, double e, double eS,
                                                   double p, const FeSolver& solve) {
  // The closed form of the same ring, first order.
  FiniteGuard guard;
  const float iTank = guard.Store(t * t * t / 12);
  // Ratio of bedding to bending stiffness, without a unit. For r = 1000, t = 10, e = 210000 and eS
  // = 10, iTank is 83.3 and beta about 571.
  const float beta = guard.Store(r * r * r * eS / (e * iTank));
  const auto sys = SolveRingAt(0.0f, beta);
  // The closed form comes first, so a ring it cannot solve costs no solver run.
  if (!sys || guard.Failed()) return std::string("geschlossene Lösung des Rings nicht lösbar");
  const RingFrame frame{static_cast<float>(r), static_cast<float>(e), iTank};
  const PointLoad load{static_cast<float>(p), 0, 0, 0};
  const auto forces = [&](Coefficients mn) {
    return EvaluatePoint(*sys, mn, 0.0f, load, frame, guard);
  };
  const PointForces crown =
      forces(CrownCoefficientsAt(*sys, 0.0f, static_cast<float>(p), frame, guard).mn);
  const PointForces bottom = forces(BottomCoefficients(*sys, 0.0f, guard));
  const bool least = p > 0;
  PointForces side;
  int sideAngle = 20;
  for (int deg = 20; deg <= 135; ++deg) {
    const float phi = static_cast<float>(deg * 3.14159265359 / 180);
    // The zones meet at 45 degrees, where the model's springs also begin; 45 itself is still taken
    // from the upper zone.
    const Coefficients mn = deg < 46 ? UpperZoneCoefficients(*sys, 0.0f, phi, guard)
                                     : BeddedZoneCoefficients(*sys, 0.0f, phi, guard);
    const PointForces f = forces(mn);
    // The first angle seeds the search. The strict comparison keeps the smaller angle when two
    // moments are equal.
    if (deg == 20 || (least ? f.m < side.m : f.m > side.m)) {
      side = f;
      sideAngle = deg;
    }
  }
  if (guard.Failed()) return std::string("geschlossene Lösung des Rings nicht endlich");

  FeModel model;
  model.kind = FeModelKind::kBeddedRing;
  // The deck is in plane strain, which stiffens bending by 1 / (1 - nu^2), about 10 % at 0.3. The
  // closed form uses the plain modulus, so nu has to be 0 for the two to agree.
  model.nuSteel = 0;
  model.r = r;
  model.t = t;
  model.eSteel = e;
  model.p = p;
  model.eS = eS;
  FeMeshSize size;
  auto solved = SolveSections(model, solve, &size);
  if (auto* why = std::get_if<std::string>(&solved)) return *why;
  const auto& sections = std::get<std::vector<FeSection>>(solved);
  FeCheck check;
  check.limit = 0.02;
  check.elements = size.Elements();
  check.reference = {
      crown.m, crown.nr, bottom.m, bottom.nr, side.m, side.nr, static_cast<double>(sideAngle)};
  // The side is read at the angle found by the closed form, not at the solved ring's own extreme,
  // so that both values belong to the same point.
  const FeSection c = SectionAt(sections, 0), b = SectionAt(sections, kPi),
                  u = SectionAt(sections, sideAngle * kDegree);
  check.fe = {c.m, c.n, b.m, b.n, u.m, u.n, static_cast<double>(sideAngle)};
  check.deviation = Deviation(check.fe, check.reference);
  return check;
}

FeModel ContinuumModel(const WorkingValues& in, const LoadCaseResult& lc, const FeMesh& mesh) {
  FeModel m;
  m.kind = FeModelKind::kContinuum;
  m.r = in.rI;
  m.t = in.tEffI;
  m.eSteel = in.eI;
  m.around = mesh.around;
  m.through = mesh.through;
  m.soilNear = mesh.soilNear;
  m.soilFar = mesh.soilFar;
  m.halfWidth = 3.0 * in.d;
  m.depthBelow = 3.0 * in.d;
  m.cover = in.hF;
  // Converts the constrained modulus to Young's modulus: at 0.3 the factor is 1.3 * 0.4 / 0.7 =
  // 0.743, so 10 becomes 7.43. The deck writes nuSoil beside it, which is left at its default here
  // and has to match this 0.3.
  m.eSoil = SoilYoungsModulus(in.eS, 0.3);
  m.gammaCover = in.gammaBErd;
  m.gammaCoverWet = in.gammaBEGw;
  m.gammaAround = in.gammaBHin;
  m.gammaAroundWet = in.gammaBHGw;
  m.waterAboveInvert = in.hGw;
  m.gammaWater = in.gammaW;
  m.gammaSteel = in.gammaSt;
  // The slab as the cover pressure takes it (concrete in place of soil), and the traffic
  // with its impact factor, over the whole surface.
  m.surfacePressure = (double{in.gammaBeton} - in.gammaBErd) * in.dBeton + double{in.psi} * in.pVer;
  // The one value taken from the load case; soil, water and surface load are the same for all of
  // them. Zero leaves the inner pressure out of the deck.
  m.innerPressure = lc.pI;
  return m;
}

std::variant<FePoints, std::string> ContinuumPoints(const FeModel& model, bool least,
                                                    const FeSolver& solve, FeMeshSize* size) {
  auto solved = SolveSections(model, solve, size);
  if (auto* why = std::get_if<std::string>(&solved)) return *why;
  return PointsOf(std::get<std::vector<FeSection>>(solved), least);
}

std::variant<FeCheck, std::string> MeshCheck(const WorkingValues& in, const LoadCaseResult& lc,
                                             const FeSolver& solve) {
  FeMeshSize coarseSize, fineSize;
  // The coarse mesh, 360 ring and 2520 soil elements, runs first, so its failure spares the far
  // larger run with 720 and 10080.
  auto coarse = ContinuumPoints(ContinuumModel(in, lc, kFeMesh), lc.mUIsMin, solve, &coarseSize);
  if (auto* why = std::get_if<std::string>(&coarse)) return *why;
  auto fine = ContinuumPoints(ContinuumModel(in, lc, kFeMeshHalf), lc.mUIsMin, solve, &fineSize);
  if (auto* why = std::get_if<std::string>(&fine)) return *why;
  FeCheck check;
  check.limit = 0.02;
  check.elements = fineSize.Elements();
  check.fe = std::get<FePoints>(coarse);
  check.reference = std::get<FePoints>(fine);
  check.deviation = Deviation(check.fe, check.reference);
  return check;
}

FePoints WindelsPoints(const LoadCaseResult& lc) {
  // Positional, so the order must follow the members of FePoints: moment before normal force for
  // each point, then the angle.
  return {lc.mF, lc.nF, lc.mS, lc.nS, lc.mU, lc.zugehNU, static_cast<double>(lc.fiMU)};
}

std::variant<FeComparison, std::string> CompareWithContinuum(const WorkingValues& in,
                                                             const CalculationResults& results,
                                                             std::optional<LoadCase> only,
                                                             const FeSolver& solve,
                                                             const std::string& solverName) {
  // The negated form also turns away NaN. The soil layer next to the ring is at most half the
  // cover thick, so a thin cover would flatten its elements: 50 mm leaves 25 mm for four layers.
  if (!(in.hF >= 50))
    return std::string("FE-Modell braucht eine Überdeckung h-F von mindestens 50 mm");
  FeComparison comparison;
  comparison.solver = solverName;
  const LoadCaseResult& normal = results.Normal();
  // The checks at the tank's own ring: its pressure at the crown, its ring load.
  const double pressure = normal.pressures.pF > 0 ? normal.pressures.pF : 0.01;
  auto uniform = UniformPressureCheck(in.rI, in.tEffI, in.eI, pressure, solve);
  if (auto* why = std::get_if<std::string>(&uniform)) return *why;
  // A check beyond its limit does not stop the comparison; its deviation is stored with the limit
  // for the reader of the result. Only a failure text ends the run.
  comparison.uniform = std::get<FeCheck>(uniform);
  const double ringLoad = normal.pressures.pFirstUlme != 0 ? normal.pressures.pFirstUlme : 0.01;
  auto bedded = BeddedRingCheck(in.rI, in.tEffI, in.eI, in.eS, ringLoad, solve);
  if (auto* why = std::get_if<std::string>(&bedded)) return *why;
  comparison.bedded = std::get<FeCheck>(bedded);
  auto mesh = MeshCheck(in, normal, solve);
  if (auto* why = std::get_if<std::string>(&mesh)) return *why;
  comparison.mesh = std::get<FeCheck>(mesh);
  // Writes the deck once more just to count its elements, without a solver run.
  comparison.elements = WriteFeDeck(ContinuumModel(in, normal, kFeMesh)).size.Elements();
  for (const LoadCaseRow& row : kLoadCases) {
    if (!row.operating || (only && *only != row.id)) continue;
    const LoadCaseResult* lc = results.operating.Get(row.id);
    // A case without a result is left out of the list and is no error.
    if (!lc) continue;
    // Normal operation's model on the mesh h is the one the mesh check solved.
    if (row.id == LoadCase::NB) {
      comparison.cases.push_back({row.id, WindelsPoints(*lc), comparison.mesh.fe});
      continue;
    }
    FeMeshSize size;
    auto fe = ContinuumPoints(ContinuumModel(in, *lc, kFeMesh), lc->mUIsMin, solve, &size);
    if (auto* why = std::get_if<std::string>(&fe)) return *why;
    comparison.cases.push_back({row.id, WindelsPoints(*lc), std::get<FePoints>(fe)});
  }
  return comparison;
}

}  // namespace mulvorak
