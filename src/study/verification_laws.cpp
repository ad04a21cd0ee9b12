#include "study/verification_laws.hpp"

#include <algorithm>
#include <chrono>
#include <string>
#include <variant>
#include <charconv>
#include <cmath>
#include <functional>
#include <utility>

#include "calc/constants.hpp"
#include "calc/ring_solution.hpp"
#include "data/load_cases.hpp"
#include "platform/process.hpp"
#include "study/fe_comparison.hpp"

namespace mulvorak {

namespace {

struct OperatingCase {
  std::string_view code;
  const LoadCaseResult* result;
};

std::vector<OperatingCase> OperatingCases(const CalculationResults& r) {
  std::vector<OperatingCase> cases;
  for (const LoadCaseRow& row : kLoadCases) {
    if (const LoadCaseResult* c = r.operating.Get(row.id)) cases.push_back({row.code, c});
  }
  return cases;
}

QuantityCheck Within(std::string quantity, std::string_view unit, double expected, double got,
                     double allowed, const LawLine& law) {
  QuantityCheck row;
  row.quantity = std::move(quantity);
  row.unit = unit;
  row.expected = FloatText(expected);
  row.got = FloatText(got);
  row.tolerance = law.tolerance ? law.tolerance->text : "";
  row.passed = std::fabs(got - expected) <= allowed;
  row.note = law.note;
  return row;
}

QuantityCheck Sign(std::string quantity, std::string_view unit, double got, int wanted,
                   const LawLine& law) {
  QuantityCheck row;
  row.quantity = std::move(quantity);
  row.unit = unit;
  row.expected = wanted > 0 ? "> 0" : "< 0";
  row.got = FloatText(got);
  row.passed = wanted > 0 ? got > 0 : got < 0;
  row.note = law.note;
  return row;
}

double Percent(const LawLine& law) { return law.tolerance ? law.tolerance->amount / 100 : 0; }

RingFrame FrameOf(const WorkingValues& in, const Pressures& p) { return {in.rI, in.eI, p.iTank}; }

float Radians(int degrees) { return static_cast<float>(degrees * kPi / 180); }

// The two zone formulas at 45 degrees, at the alpha of the springline region: the moment
// M = -(n + m) p r^2 and the deflection m p r^4 / (E I) from either side.
std::vector<QuantityCheck> Continuity(const LawLine& law, const WorkingValues& in,
                                      const CalculationResults& r) {
  std::vector<QuantityCheck> rows;
  for (const OperatingCase& oc : OperatingCases(r)) {
    const LoadCaseResult& c = *oc.result;
    const Pressures& p = c.pressures;
    const auto sys = SolveRingAt(c.alphaU, p.beta);
    const std::string code(oc.code);
    if (!sys) {
      rows.push_back({code + " Ringlösung bei alpha-U", "", "lösbar", "singulär", "", false,
                      law.note});
      continue;
    }
    FiniteGuard g;
    const float phi = Radians(45);
    const Coefficients upper = UpperZoneCoefficients(*sys, c.alphaU, phi, g);
    const Coefficients bedded = BeddedZoneCoefficients(*sys, c.alphaU, phi, g);
    const double pr2 = double{p.pFirstUlme} * in.rI * in.rI;
    const double deflection = pr2 * in.rI * in.rI / (double{in.eI} * p.iTank);
    double largestM = 0;
    for (const RingPoint& point : c.ring) largestM = std::max(largestM, std::fabs(double{point.m}));
    const double mUpper = -(double{upper.n} + upper.m) * pr2,
                 mBedded = -(double{bedded.n} + bedded.m) * pr2;
    rows.push_back(Within(code + " M bei 45°", "Nmm/mm", mUpper, mBedded, Percent(law) * largestM,
                          law));
    const double wUpper = upper.m * deflection, wBedded = bedded.m * deflection;
    rows.push_back(Within(code + " w bei 45°", "mm", wUpper, wBedded,
                          Percent(law) * std::max(std::fabs(double{c.wF}), std::fabs(wUpper)),
                          law));
  }
  return rows;
}

// The alpha a normal force implies: -1.5 N r^2 / (E I), 0 in tension.
double AlphaOf(double n, const WorkingValues& in, const Pressures& p) {
  return std::max(0.0, -1.5 * n * in.rI * in.rI / (double{in.eI} * p.iTank));
}

// The converged alpha of the place that drove the iteration, put back into the ring: the
// normal force it gives there implies the same alpha, within the iteration's tolerance.
// The springline drives in the modes " " and "U", the crown in " " and "F"; the bottom's
// iteration (mode "S", and the second run of " ") evaluates the bottom with the alpha the
// crown left, so its alpha is no fixed point of the bottom alone and is not checked here.
std::vector<QuantityCheck> FixedPoint(const LawLine& law, const WorkingValues& in,
                                      const CalculationResults& r) {
  std::vector<QuantityCheck> rows;
  const char mode = in.nVariabel;
  for (const OperatingCase& oc : OperatingCases(r)) {
    const LoadCaseResult& c = *oc.result;
    const Pressures& p = c.pressures;
    const RingFrame frame = FrameOf(in, p);
    const std::string code(oc.code);
    const auto check =
        [&](const std::string& what, float alpha,
            const std::function<PointForces(const RingSystem&, FiniteGuard&)>& point) {
          const auto sys = SolveRingAt(alpha, p.beta);
          if (!sys) {
            rows.push_back({code + " " + what, "", "lösbar", "singulär", "", false, law.note});
            return;
          }
          FiniteGuard g;
          const PointForces f = point(*sys, g);
          rows.push_back(Within(code + " " + what, "", alpha, AlphaOf(f.n, in, p),
                                Percent(law) * alpha, law));
        };
    if (mode == ' ' || mode == 'U') {
      check("alpha-U aus zugeh-N-U", c.alphaU, [&](const RingSystem& sys, FiniteGuard& g) {
        RingAngle angle = MakeRingAngle(Radians(c.fiMU), g);
        const Coefficients mn = c.fiMU < 46 ? UpperZoneCoefficients(sys, c.alphaU, angle, g)
                                            : BeddedZoneCoefficients(sys, c.alphaU, angle, g);
        const float nt = g.Store(double{p.pT1} * in.rI / 2 * angle.cos2Phi);
        return EvaluatePoint(sys, mn, c.alphaU, {p.pFirstUlme, p.pR0FU, nt, c.pI}, frame, g);
      });
    }
    if (mode == ' ' || mode == 'F') {
      check("alpha-F aus N-F", c.alphaF, [&](const RingSystem& sys, FiniteGuard& g) {
        const CrownCoefficients crown = CrownCoefficientsAt(sys, c.alphaF, p.pFirstUlme, frame, g);
        const float nt = g.Store(double{p.pT1} * in.rI / 2);
        return EvaluatePoint(sys, crown.mn, c.alphaF, {p.pFirstUlme, p.pR0FU, nt, c.pI}, frame, g);
      });
    }
  }
  return rows;
}

// The ring normal force is the sum of its parts as the screens show them, N = N0 + Nt + Nr +
// p-i r, and the membrane parts balance the pressures: N0 = -p-r0 r (the mean pressure),
// Nt = p-t1 r / 2 cos 2 phi (the 45-degree term).
std::vector<QuantityCheck> NormalForceParts(const LawLine& law, const WorkingValues& in,
                                            const CalculationResults& r) {
  std::vector<QuantityCheck> rows;
  const double tol = law.tolerance ? law.tolerance->amount : 0;
  const auto relative = [&](double expected) {
    return law.tolerance && law.tolerance->percent ? tol / 100 * std::fabs(expected) : tol;
  };
  for (const OperatingCase& oc : OperatingCases(r)) {
    const LoadCaseResult& c = *oc.result;
    const Pressures& p = c.pressures;
    const double rI = in.rI, pI = double{c.pI} * rI;
    const std::string code(oc.code);
    struct Place {
      std::string_view suffix;
      float n, n0, nt, nr;
      double pR0, cos2;
    };
    const Place places[] = {
        {"F", c.nF, c.n0F, c.ntF, c.nrF, p.pR0FU, 1.0},
        {"S", c.nS, c.n0S, c.ntS, c.nrS, p.pR0SU, 1.0},
        {"U", c.zugehNU, c.n0U, c.ntU, c.nrU, p.pR0FU, std::cos(2.0 * Radians(c.fiMU))},
    };
    for (const Place& pl : places) {
      const std::string n = pl.suffix == "U" ? "zugeh-N-U" : "N-" + std::string(pl.suffix);
      const double sum = double{pl.n0} + pl.nt + pl.nr + pI;
      rows.push_back(Within(code + " " + n + " = N0 + Nt + Nr + p-i r", "N/mm", pl.n, sum,
                            relative(std::fabs(pl.n0) + std::fabs(pl.nt) + std::fabs(pl.nr) +
                                     std::fabs(pI)),
                            law));
      const double n0 = -pl.pR0 * rI;
      rows.push_back(Within(code + " N0-" + std::string(pl.suffix) + " = -p-r0 r", "N/mm", n0,
                            pl.n0, relative(n0), law));
      const double nt = double{p.pT1} * rI / 2 * pl.cos2;
      rows.push_back(Within(code + " Nt-" + std::string(pl.suffix) + " = p-t1 r/2 cos 2fi", "N/mm",
                            nt, pl.nt, relative(std::fabs(double{p.pT1} * rI / 2)), law));
    }
  }
  return rows;
}

// A ring loaded more from above than from the side (p (First/Ulme) > 0) flattens: the
// crown bends with a positive moment and sinks, the springline bends the other way; a load
// larger from the side reverses all three.
std::vector<QuantityCheck> BendingSign(const LawLine& law, const WorkingValues&,
                                       const CalculationResults& r) {
  std::vector<QuantityCheck> rows;
  for (const OperatingCase& oc : OperatingCases(r)) {
    const LoadCaseResult& c = *oc.result;
    const float p = c.pressures.pFirstUlme;
    if (p == 0) continue;
    const int s = p > 0 ? 1 : -1;
    const std::string code(oc.code);
    rows.push_back(Sign(code + " M-F", "Nmm/mm", c.mF, s, law));
    rows.push_back(Sign(code + (c.mUIsMin ? " min-M-U" : " max-M-U"), "Nmm/mm", c.mU, -s, law));
    rows.push_back(Sign(code + " w-F", "mm", c.wF, s, law));
  }
  return rows;
}

// Normal operation against pressure-less operation of the same tank: an operating
// overpressure raises the ring force at crown and bottom, a vacuum lowers it.
std::vector<QuantityCheck> InternalPressure(const LawLine& law, const WorkingValues& in,
                                            const CalculationResults& r) {
  std::vector<QuantityCheck> rows;
  const LoadCaseResult* db = r.operating.Get(LoadCase::DB);
  if (!db || in.pB == 0) return rows;
  const int s = in.pB > 0 ? 1 : -1;
  const LoadCaseResult& nb = r.Normal();
  rows.push_back(Sign("N-F (NB) - N-F (DB)", "N/mm", double{nb.nF} - db->nF, s, law));
  rows.push_back(Sign("N-S (NB) - N-S (DB)", "N/mm", double{nb.nS} - db->nS, s, law));
  return rows;
}

// The finite-element path's checks on the case's ring, with CalculiX (the case is skipped
// where ccx is not installed, RunCase sees to that).
constexpr std::chrono::seconds kFeSolverLimit{120};

std::vector<QuantityCheck> FeUnavailable(const LawLine& law, const std::string& why) {
  return {{"FE-Rechnung", "", "Ergebnis", why, "", false, law.note}};
}

// The ring alone under the crown pressure p-F: N = -p r at crown, springline and bottom
// within the tolerance of p r, M = 0 within the tolerance of p r^2.
std::vector<QuantityCheck> FeUniformPressure(const LawLine& law, const WorkingValues& in,
                                             const CalculationResults& r) {
  const auto ccx = FindProgram("ccx");
  if (!ccx) return FeUnavailable(law, "ccx nicht installiert");
  const double p = r.Normal().pressures.pF;
  const auto solved =
      UniformPressureCheck(in.rI, in.tEffI, in.eI, p, CcxSolver(*ccx, kFeSolverLimit));
  if (const auto* why = std::get_if<std::string>(&solved)) return FeUnavailable(law, *why);
  const FeCheck& c = std::get<FeCheck>(solved);
  const double pr = p * in.rI, pr2 = pr * in.rI;
  return {
      Within("N-F (FE)", "N/mm", -pr, c.fe.nF, Percent(law) * pr, law),
      Within("N-S (FE)", "N/mm", -pr, c.fe.nS, Percent(law) * pr, law),
      Within("N-U (FE)", "N/mm", -pr, c.fe.nU, Percent(law) * pr, law),
      Within("M-F (FE)", "Nmm/mm", 0, c.fe.mF, Percent(law) * pr2, law),
      Within("M-S (FE)", "Nmm/mm", 0, c.fe.mS, Percent(law) * pr2, law),
      Within("M-U (FE)", "Nmm/mm", 0, c.fe.mU, Percent(law) * pr2, law),
  };
}

// The method's ring on springs E-S / r over 45..315 degrees under its ring load p
// (First/Ulme), against the closed form at alpha = 0: M and Nr at crown, springline and
// bottom within the tolerance of the largest |M| and |Nr| of the three.
std::vector<QuantityCheck> FeBeddedRing(const LawLine& law, const WorkingValues& in,
                                        const CalculationResults& r) {
  const auto ccx = FindProgram("ccx");
  if (!ccx) return FeUnavailable(law, "ccx nicht installiert");
  const double p = r.Normal().pressures.pFirstUlme;
  const auto solved =
      BeddedRingCheck(in.rI, in.tEffI, in.eI, in.eS, p, CcxSolver(*ccx, kFeSolverLimit));
  if (const auto* why = std::get_if<std::string>(&solved)) return FeUnavailable(law, *why);
  const FeCheck& c = std::get<FeCheck>(solved);
  const FePoints& f = c.fe;
  const FePoints& e = c.reference;
  const double mScale = std::max({std::fabs(e.mF), std::fabs(e.mS), std::fabs(e.mU)});
  const double nScale = std::max({std::fabs(e.nF), std::fabs(e.nS), std::fabs(e.nU)});
  const std::string at = " bei " + FloatText(e.phiU) + "°";
  return {
      Within("M-F (FE)", "Nmm/mm", e.mF, f.mF, Percent(law) * mScale, law),
      Within("Nr-F (FE)", "N/mm", e.nF, f.nF, Percent(law) * nScale, law),
      Within("M-S (FE)", "Nmm/mm", e.mS, f.mS, Percent(law) * mScale, law),
      Within("Nr-S (FE)", "N/mm", e.nS, f.nS, Percent(law) * nScale, law),
      Within("M-U (FE)" + at, "Nmm/mm", e.mU, f.mU, Percent(law) * mScale, law),
      Within("Nr-U (FE)" + at, "N/mm", e.nU, f.nU, Percent(law) * nScale, law),
  };
}

struct Law {
  std::string_view name;
  bool needsTolerance;
  std::string_view statement;
  std::vector<QuantityCheck> (*check)(const LawLine&, const WorkingValues&,
                                      const CalculationResults&);
  bool needsSolver = false;
};

constexpr Law kLaws[] = {
    {"Stetigkeit bei 45°", true,
     "Wo die ungebettete obere Zone und die gebettete Zone sich treffen (45° vom First), geben "
     "beide Formeln der Ringlösung bei dem alpha der Ulme dieselbe Verformung und dasselbe "
     "Biegemoment: die Übergangsbedingungen sind die Gleichungen des Systems.",
     Continuity},
    {"alpha aus N", true,
     "Das konvergierte alpha, in die Ringlösung zurückgesetzt, ergibt an der Stelle, die die "
     "Iteration geführt hat, eine Normalkraft, aus der wieder dasselbe alpha folgt "
     "(-1.5 N r² / (E I), bei Zug 0), innerhalb der Abbruchgenauigkeit der Iteration.",
     FixedPoint},
    {"Normalkraft aus ihren Teilen", true,
     "Die Normalkraft ist die Summe der gezeigten Teile N0 + Nt + Nr + p-i r; N0 hält dem "
     "mittleren Druck das Gleichgewicht (-p-r0 r), Nt dem 45°-Anteil (p-t1 r/2 cos 2fi).",
     NormalForceParts},
    {"Vorzeichen der Biegung", false,
     "Ist die Last von oben größer als von der Seite (p (First/Ulme) > 0), plattet der Ring ab: "
     "positives Moment und Senkung am First, negatives Moment an der Ulme; umgekehrt bei "
     "überwiegendem Seitendruck.",
     BendingSign},
    {"Innendruck hebt die Ringkraft", false,
     "Ein Betriebsüberdruck erhöht die Normalkraft an First und Sohle gegenüber dem drucklosen "
     "Betrieb desselben Tanks, ein Betriebsunterdruck senkt sie.",
     InternalPressure},
    {"FE: Ring unter Außendruck", true,
     "Der Ring allein, in CalculiX wie im FE-Vergleich vernetzt (ebener Dehnungszustand, "
     "halber Ring, zwei Elemente zweiter Ordnung durch die Wand), unter gleichmäßigem "
     "Außendruck p: aus den Spannungen der Integrationspunkte durch die Wand integriert ist "
     "N = -p r (Gleichgewicht des halben Rings) und M = 0 (Symmetrie).",
     FeUniformPressure, true},
    {"FE: Ring auf Federn", true,
     "Das Modell des Verfahrens in CalculiX: der Ring (Biegesteifigkeit E I) auf radialen "
     "Federn E-S / r von 45° bis 315° unter der Ringlast (p/2) cos 2fi gibt an First, Ulme "
     "und Sohle dieselben M und Nr wie die geschlossene Lösung erster Ordnung (alpha = 0) "
     "mit der Krümmung n = m''.",
     FeBeddedRing, true},
};

const Law* FindLaw(std::string_view name) {
  for (const Law& law : kLaws)
    if (law.name == name) return &law;
  return nullptr;
}

}  // namespace

bool IsKnownLaw(std::string_view name) { return FindLaw(name) != nullptr; }

bool LawNeedsTolerance(std::string_view name) {
  const Law* law = FindLaw(name);
  return law && law->needsTolerance;
}

bool LawNeedsSolver(std::string_view name) {
  const Law* law = FindLaw(name);
  return law && law->needsSolver;
}

std::vector<std::string_view> LawNames() {
  std::vector<std::string_view> names;
  for (const Law& law : kLaws) names.push_back(law.name);
  return names;
}

std::string_view LawStatement(std::string_view name) {
  const Law* law = FindLaw(name);
  return law ? law->statement : std::string_view();
}

std::vector<QuantityCheck> CheckLaw(const LawLine& law, const WorkingValues& in,
                                    const CalculationResults& results) {
  const Law* found = FindLaw(law.law);
  if (!found) return {{law.law, "", "bekanntes Gesetz", "unbekannt", "", false, ""}};
  return found->check(law, in, results);
}

std::string FloatText(double value) {
  char buffer[32];
  const float f = static_cast<float>(value);
  const auto res = std::to_chars(buffer, buffer + sizeof buffer, f);
  return std::string(buffer, res.ptr);
}

}  // namespace mulvorak
