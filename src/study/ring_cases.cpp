/*
 * Checks the closed ring solution by itself, against a second numerical solution and for agreement
 * of its two zones at 45°. RunRingCase turns a parsed case into rows: single values come from a
 * table of named functions at the grid's first alpha and beta, laws run over the whole grid
 * through ForGrid. Whatever cannot be computed travels as an empty optional and ends as a row with
 * a text in place of a number. CurvatureComparison stands apart and tabulates the closed form
 * under two curvature formulas.
 */
#include "study/ring_cases.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "calc/constants.hpp"
#include "calc/ring_check.hpp"
#include "calc/ring_solution.hpp"

namespace mulvorak {

namespace {

// These names are both the table's entries and the keys RunRingCase compares with a case's law
// text. A further law needs an entry in kRingLaws and a branch there; with the entry alone it
// would be recognised but yield no rows.
constexpr std::string_view kSecondSolution = "zweite Lösung";
constexpr std::string_view kContinuity = "Übergang m, n, n' bei 45°";

struct RingLaw {
  std::string_view name;
  std::string_view statement;
};
constexpr RingLaw kRingLaws[] = {
    {kSecondSolution,
     "Die geschlossene Lösung gibt an jedem ganzen Grad von 0° bis 180° dieselben m, n und "
     "-(n + m) wie eine zweite, von ihr unabhängige Lösung derselben Ringgleichung (finite "
     "Differenzen, 1440 Intervalle am Umfang): w'''' + (2 + alpha) w'' + (1 + alpha + beta H) w "
     "= cos(2 phi)/2 + X1 mit H = 1 im gebetteten Bereich und dem Integral von w gleich 0. Die "
     "Abweichung zählt in Prozent des größten Betrags der Größe am Ring."},
    {kContinuity,
     "Oberer und gebetteter Bereich geben bei 45° dieselben m, n und n' (die Verformung, ihre "
     "Krümmung und deren Ableitung gehen stetig über; n ist m'', n' ist m'''). m und n zählen "
     "in Prozent ihres größten Betrags am Ring, n' in Prozent ihres Betrags bei 45°."},
};

// A single value of a ring case, at the case's first alpha and beta.
struct RingQuantity {
  std::string_view name;
  std::function<std::optional<double>(float alpha, float beta)> value;
};

float Degrees(int angle) { return static_cast<float>(angle * kPi / 180); }

// i is the constant's own number, 1 to 5 in the table below; a pair without a ring solution gives
// nothing.
std::optional<double> ClosedX(float alpha, float beta, int i) {
  const std::optional<RingSystem> sys = SolveRingAt(alpha, beta);
  if (!sys) return std::nullopt;
  return sys->X[i];
}

std::optional<RingProfile> Second(float alpha, float beta) {
  RingEquation eq;
  eq.alpha = alpha;
  eq.beta = beta;
  eq.intervals = kRingCheckIntervals;
  return SolveRingEquation(eq);
}

// m'' ' (= n') of each zone at phi, from the solved system: the upper zone's terms
// differentiated three times; the bedded zone's from F' and G' of both exponentials
// (u = phi - pi/4 rises with phi, w = 7 pi/4 - phi falls).
double UpperSlope(const RingSystem& s, double phi) {
  // The load term of m is load cos(2 phi), whose third derivative is 8 load sin(2 phi). At alpha 0
  // load is 2/36 = 0.0556, so at 45° this term contributes 0.444.
  const double al = s.alpha, k = s.k;
  const double load = 2 / ((3 - al) * 12);
  double r = 8 * load * std::sin(2 * phi) + s.X[2] * std::sin(phi);
  // At alpha 0 the exponent k becomes 1 and cos(k phi) would coincide with the X2 term's cos(phi).
  // The independent solution is then phi sin(phi), whose third derivative is -3 sin(phi) - phi
  // cos(phi).
  if (al == 0) {
    r += s.X[3] * (-3 * std::sin(phi) - phi * std::cos(phi));
  } else {
    r += s.X[3] * k * k * k * std::sin(k * phi);
  }
  return r;
}

double BeddedSlope(const RingSystem& s, double phi) {
  const double a = s.a, b = s.b, u = phi - kPi / 4, w = 7 * kPi / 4 - phi;
  const double fu = std::exp(-b * u) * std::cos(a * u), gu = std::exp(-b * u) * std::sin(a * u);
  const double fw = std::exp(-b * w) * std::cos(a * w), gw = std::exp(-b * w) * std::sin(a * w);
  // First derivatives of F = fu + fw and G = gu + gw. The w parts carry opposite signs because w
  // falls as phi rises.
  const double f1 = -b * fu - a * gu + b * fw + a * gw;
  const double g1 = -b * gu + a * fu + b * gw - a * fw;
  const double d = b * b - a * a;
  // Differentiating twice maps F to d F + 2ab G and G to d G - 2ab F. This holds for the u and w
  // parts alike, as the sign of dw/dphi cancels in the second derivative, so the third derivatives
  // follow from the first ones.
  const double f3 = d * f1 + 2 * a * b * g1, g3 = d * g1 - 2 * a * b * f1;
  const double load = 2 / ((9 - 3 * double{s.alpha} + s.beta) * 4);
  return s.X[4] * f3 + s.X[5] * g3 + 8 * load * std::sin(2 * phi);
}

// m (curvature false) or n (curvature true) at 45°, the angle where the zones meet and both
// formulas can be evaluated. A failure noted by the guard gives nothing instead of a number.
std::optional<double> ZoneValue(float alpha, float beta, bool bedded, bool curvature) {
  const std::optional<RingSystem> sys = SolveRingAt(alpha, beta);
  if (!sys) return std::nullopt;
  FiniteGuard g;
  const Coefficients c = bedded ? BeddedZoneCoefficients(*sys, alpha, Degrees(45), g)
                                : UpperZoneCoefficients(*sys, alpha, Degrees(45), g);
  if (g.Failed()) return std::nullopt;
  return curvature ? c.n : c.m;
}

// A case's value is looked up here by its exact text, degree sign and spaces included. Each
// function solves the ring anew for the given pair, so entries share no state and their order does
// not matter.
const RingQuantity kRingQuantities[] = {
    {"X1", [](float a, float b) { return ClosedX(a, b, 1); }},
    {"X2", [](float a, float b) { return ClosedX(a, b, 2); }},
    {"X3", [](float a, float b) { return ClosedX(a, b, 3); }},
    {"X4", [](float a, float b) { return ClosedX(a, b, 4); }},
    {"X5", [](float a, float b) { return ClosedX(a, b, 5); }},
    {"m(45°) oben", [](float a, float b) { return ZoneValue(a, b, false, false); }},
    {"m(45°) gebettet", [](float a, float b) { return ZoneValue(a, b, true, false); }},
    {"n(45°) oben", [](float a, float b) { return ZoneValue(a, b, false, true); }},
    {"n(45°) gebettet", [](float a, float b) { return ZoneValue(a, b, true, true); }},
    {"X1 zweite Lösung",
     [](float a, float b) -> std::optional<double> {
       const auto p = Second(a, b);
       return p ? std::optional<double>(p->x1) : std::nullopt;
     }},
    {"m(45°) zweite Lösung",
     [](float a, float b) -> std::optional<double> {
       const auto p = Second(a, b);
       return p ? std::optional<double>(p->w[kRingCheckIntervals / 4]) : std::nullopt;
     }},
};

std::string Percent(double value) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.4f %%", value);
  return buf;
}

std::string PairText(float alpha, float beta) {
  return "alpha " + FloatText(alpha) + ", beta " + FloatText(beta);
}

std::string QuantityName(char q) { return q == 'M' ? "-(n + m)" : std::string(1, q); }

// One row per alpha and beta of the grid; a pair that fails the discriminant check has no
// ring solution and is left out (the case's notes say so).
void ForGrid(const RingGrid& grid, const std::function<void(float, float)>& each) {
  // Only a negative discriminant gives the complex roots behind the bedded zone's damped waves.
  // Alpha 20 with beta 50 gives 400 - 200 = 200 and is left out, beta 100 gives 0 and is left out
  // too, beta 150 gives -200 and is run. The product is formed in double.
  for (float a : grid.alphas)
    for (float b : grid.betas)
      if (double{a} * a - 4.0 * b < 0) each(a, b);
}

// One row per pair, showing the worst deviation over m, n and -(n + m) with the angle where it
// occurs. Needs c.ring and law.tolerance to be set.
void SecondSolutionRows(const VerificationCase& c, const LawLine& law,
                        std::vector<QuantityCheck>& rows) {
  ForGrid(*c.ring, [&](float a, float b) {
    QuantityCheck row;
    row.quantity = "Abweichung " + PairText(a, b);
    row.unit = "%";
    row.expected = "0";
    row.tolerance = law.tolerance->text;
    row.note = law.note;
    const std::optional<RingDeviation> dev = CheckRingAt(a, b);
    if (!dev) {
      row.got = "nicht bildbar";
      rows.push_back(row);
      return;
    }
    const double largest = dev->Largest();
    // Finds the quantity whose deviation equals the largest. On a tie -(n + m) is named before n,
    // and m is what remains; the angle must follow the same choice.
    const char q = largest == dev->moment ? 'M' : (largest == dev->n ? 'n' : 'm');
    const int angle = q == 'M' ? dev->angleMoment : (q == 'n' ? dev->angleN : dev->angleM);
    row.got = Percent(largest) + " (" + QuantityName(q) + " bei " + std::to_string(angle) + "°)";
    row.passed = largest <= law.tolerance->amount;
    rows.push_back(row);
  });
}

void ContinuityRows(const VerificationCase& c, const LawLine& law,
                    std::vector<QuantityCheck>& rows) {
  ForGrid(*c.ring, [&](float a, float b) {
    const std::optional<RingSystem> sys = SolveRingAt(a, b);
    FiniteGuard g;
    // -1 marks a deviation that could not be formed. Real deviations are absolute values and so
    // never negative, which lets the rows below tell the two apart.
    double devM = -1, devN = -1, devSlope = -1;
    if (sys) {
      const std::vector<Coefficients> ring = ClosedFormProfile(*sys, a, g);
      // m and n are measured against their largest amounts on the whole ring, so that a value near
      // zero at 45° does not inflate the percentage. With m of 0.2002 and 0.2000 and a ring
      // maximum of 0.4 the deviation is 0.05 %.
      double scaleM = 0, scaleN = 0;
      for (const Coefficients& co : ring) {
        scaleM = std::max(scaleM, std::fabs(double{co.m}));
        scaleN = std::max(scaleN, std::fabs(double{co.n}));
      }
      const Coefficients up = UpperZoneCoefficients(*sys, a, Degrees(45), g);
      const Coefficients bed = BeddedZoneCoefficients(*sys, a, Degrees(45), g);
      // The slopes take the same rounded float angle as the coefficients above, so all three
      // quantities are compared at one point.
      const double phi = Degrees(45);
      const double su = UpperSlope(*sys, phi), sb = BeddedSlope(*sys, phi);
      // n' is not part of the profile, so its scale is the larger of the two zones' amounts at
      // 45°.
      const double scaleSlope = std::max(std::fabs(su), std::fabs(sb));
      // A scale of zero would divide by zero; one unusable scale or a failed guard leaves all
      // three deviations at -1.
      if (!g.Failed() && scaleM > 0 && scaleN > 0 && scaleSlope > 0) {
        devM = std::fabs(double{up.m} - bed.m) / scaleM * 100;
        devN = std::fabs(double{up.n} - bed.n) / scaleN * 100;
        devSlope = std::fabs(su - sb) / scaleSlope * 100;
      }
    }
    const std::pair<const char*, double> parts[] = {{"m", devM}, {"n", devN}, {"n'", devSlope}};
    for (const auto& [name, dev] : parts) {
      QuantityCheck row;
      row.quantity = std::string(name) + "(45°) oben - gebettet, " + PairText(a, b);
      row.unit = "%";
      row.expected = "0";
      row.tolerance = law.tolerance->text;
      row.note = law.note;
      row.got = dev < 0 ? "nicht bildbar" : Percent(dev);
      row.passed = dev >= 0 && dev <= law.tolerance->amount;
      rows.push_back(row);
    }
  });
}

}  // namespace

bool IsRingLaw(std::string_view name) {
  return std::any_of(std::begin(kRingLaws), std::end(kRingLaws),
                     [&](const RingLaw& l) { return l.name == name; });
}

bool IsRingQuantity(std::string_view name) {
  return std::any_of(std::begin(kRingQuantities), std::end(kRingQuantities),
                     [&](const RingQuantity& q) { return q.name == name; });
}

std::vector<std::string_view> RingLawNames() {
  std::vector<std::string_view> names;
  for (const RingLaw& l : kRingLaws) names.push_back(l.name);
  return names;
}

// An unknown name gives an empty view. The views returned point to string literals and stay valid
// for the whole run.
std::string_view RingLawStatement(std::string_view name) {
  for (const RingLaw& l : kRingLaws)
    if (l.name == name) return l.statement;
  return {};
}

std::vector<CurvatureComparisonRow> CurvatureComparison() {
  std::vector<CurvatureComparisonRow> rows;
  for (float beta : {50.0f, 100.0f, 150.0f, 300.0f, 1000.0f}) {
    CurvatureComparisonRow row;
    row.beta = beta;
    for (const Curvature form : {Curvature::kOriginal, Curvature::kTrue}) {
      const std::optional<RingSystem> sys = SolveRingAt(0, beta, form);
      // A curvature without a solution leaves its half of the row at zero; the row itself is still
      // added.
      if (!sys) continue;
      FiniteGuard g;
      const std::vector<Coefficients> ring = ClosedFormProfile(*sys, 0, g);
      double least = 0;
      int at = 20;
      for (int deg = 20; deg <= 135; ++deg) {
        const double moment = -(double{ring[deg].n} + ring[deg].m);
        // The first angle seeds the minimum, since 0 could lie below every real moment. The strict
        // comparison keeps the smallest angle when several share the minimum. The profile is
        // indexed by whole degrees, so 180 below is the bottom.
        if (deg == 20 || moment < least) least = moment, at = deg;
      }
      const double bottom = -(double{ring[180].n} + ring[180].m);
      if (form == Curvature::kOriginal) {
        row.minOriginal = least, row.angleOriginal = at, row.bottomOriginal = bottom;
      } else {
        row.minTrue = least, row.angleTrue = at, row.bottomTrue = bottom;
      }
    }
    rows.push_back(row);
  }
  return rows;
}

std::vector<QuantityCheck> RunRingCase(const VerificationCase& c) {
  std::vector<QuantityCheck> rows;
  if (!c.ring) return rows;
  // Both lists need at least one entry when a Ring line is present.
  const float alpha = c.ring->alphas.front(), beta = c.ring->betas.front();
  for (const ExpectedValue& v : c.values) {
    QuantityCheck row;
    row.quantity = v.quantity + " (" + PairText(alpha, beta) + ")";
    row.expected = v.expectedText;
    row.tolerance = v.tolerance.text;
    row.note = v.note.empty() ? c.toleranceNote : v.note;
    std::optional<double> got;
    for (const RingQuantity& q : kRingQuantities)
      if (q.name == v.quantity) got = q.value(alpha, beta);
    // A name not in the table and a value that could not be computed end alike, as a row without a
    // number.
    if (!got) {
      row.got = "nicht berechnet";
    } else {
      row.got = FloatText(*got);
      row.passed = std::fabs(*got - v.expected) <= v.tolerance.Allowed(v.expected);
    }
    rows.push_back(row);
  }
  for (const LawLine& law : c.laws) {
    if (law.law == kSecondSolution) SecondSolutionRows(c, law, rows);
    if (law.law == kContinuity) ContinuityRows(c, law, rows);
  }
  return rows;
}

}  // namespace mulvorak
