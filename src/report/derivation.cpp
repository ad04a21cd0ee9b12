/*
 * Writes the finished calculation out as lines of formula, numbers and result. BuildDerivation
 * orders the sections: allowable stresses, earth pressures, the verified load cases, the ring
 * solutions, then buckling and uplift where the results hold them. The printed results come from
 * stored values and are not computed again; what is decided here is which formula to show, so
 * these branches must agree with those the calculation took. The section builders append lines to
 * a DerivationSection, and DerivationText joins one such line into plain text.
 */
#include "report/derivation.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "calc/pressures.hpp"
#include "data/load_cases.hpp"
#include "data/number_format.hpp"
#include "study/judgement.hpp"

namespace mulvorak {

namespace {

// The decimals at which each kind of value is printed: those of the screens and the printed
// report, or more where they would hide what a hand calculation needs.
constexpr int kPressureDecimals = 6;  // N/mm², as "Menü W-4" ("#.######")
constexpr int kStressDecimals = 3;    // N/mm²
constexpr int kForceDecimals = 3;     // N/mm
constexpr int kMomentDecimals = 2;    // Nmm/mm
constexpr int kSectionDecimals = 4;   // A-Tank, W-Tank
constexpr int kRatioDecimals = 3;     // as "Menü W10" ("####.###")
constexpr int kFactorDecimals = 4;    // C, lambda, kappa, gamma-M

// A value the calculation derived, at its kind's decimals and with at least 6 significant
// digits, so that a number put into a later line reproduces that line's printed result
// (kappa 0.000123 is not written 0.0001); zeros beyond the kind's decimals are left off.
// Rounded as the report's pages round.
constexpr int kSignificant = 6;
// Raises the number of places until 6 significant digits show, formats, then strips the zeros this
// added. The kind's own decimals are a minimum and are kept even when they are zeros.
std::string Shown(double value, int decimals) {
  int places = decimals;
  // Zero and non-finite values have no usable logarithm and stay at the kind's decimals.
  if (value != 0 && std::isfinite(value)) {
    const int exponent = static_cast<int>(std::floor(std::log10(std::fabs(value))));
    // For 0.000123 the logarithm is -3.91, so the exponent is -4 and 5 + 4 = 9 places are asked
    // for. For 235000 the exponent is 5, the sum is 0 and the kind's decimals win. The cap of 20
    // bounds the length for tiny values.
    places = std::max(decimals, std::min(kSignificant - 1 - exponent, 20));
  }
  std::string text = FixedText(value, places);
  const std::size_t point = text.find('.');
  if (point == std::string::npos) return text;
  // Zeros may go down to this length: at 3 decimals 12.5 is formatted as 12.5000 and cut back to
  // 12.500.
  const std::size_t keep = point + 1 + static_cast<std::size_t>(decimals);
  while (text.size() > keep && text.back() == '0') text.pop_back();
  // Reached with 0 decimals: 12 is formatted as 12.0000, loses its zeros and then the bare point.
  if (text.back() == '.') text.pop_back();
  return text;
}

// A value of the ring solution with 7 significant digits (its terms cancel; fewer digits
// would not reproduce m, n and the forces).
std::string Value(float v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.7g", static_cast<double>(v));
  std::string out = text;
  // A negative zero would otherwise be put in parentheses by Put and read like a real negative
  // value.
  if (out == "-0") out = "0";
  return out;
}

// A utilisation ratio at the decimals of "Menü W10" ("####.###").
std::string RatioResult(float ratio) { return FixedText(ratio, kRatioDecimals); }

// An input as typed (shortest text that reads back as the stored value).
std::string Input(float v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.7g", static_cast<double>(v));
  return text;
}

// A unit weight (N/mm³) written as its kN/m³ value times 10⁻⁶, as typed in mask W-3.
std::string UnitWeight(float v) {
  // A stored 0.0000785 becomes 78.5 and is written 78.5·10⁻⁶. Six digits, one fewer than for other
  // inputs, hide the rounding error that the multiplication in float brings in.
  char text[32];
  std::snprintf(text, sizeof text, "%.6g", static_cast<double>(v * 1e6f));
  return std::string(text) + "\u00b710\u207b\u2076";
}

// A value put into a formula: negative values in parentheses.
std::string Put(const std::string& text) {
  // Looks at the first character only, so the text must already be formatted. Without the
  // parentheses a negative value behind an operator would give two signs in a row.
  return !text.empty() && text[0] == '-' ? "(" + text + ")" : text;
}
std::string Put(double v, int decimals) { return Put(Shown(v, decimals)); }

const char* kNmm2 = "N/mm\u00b2";

// The place letter of the screens' labels and the place name.
const char* Letter(Location loc) {
  return loc == Location::First ? "F" : loc == Location::Sohle ? "S" : "U";
}
// The arrays in CaseSection and its string "FSU" are ordered crown, bottom, springline, so the
// enumerators of Location must keep the values 0, 1, 2 in that order.
int Index(Location loc) { return static_cast<int>(loc); }

// What CaseSection needs for one load case. The row and the verification are borrowed pointers
// that must outlive the call; the section forces are held by value.
struct Case {
  const LoadCaseRow* row;
  SectionForceSet set;
  const CaseVerification* verification;
  std::string mULabel;  // the springline moment of the set: min-M-U, max-M-U
};

// Lists the effective wall thickness, the section values per mm of length and the six allowable
// stresses. The latter come in pairs per safety factor, one for membrane stress and one for
// membrane plus bending.
DerivationSection Allowables(const ReportInput& in) {
  const WorkingValues& v = in.values;
  const AllowableResult& a = in.results.allowable;
  DerivationSection s;
  s.title = "Wanddicke, Querschnittswerte und zul\u00e4ssige Spannungen";
  s.lines.push_back({"t-eff-I", "t-I \u2212 c-1-I \u2212 c-2-I",
                     Input(v.tI) + " \u2212 " + Input(v.c1I) + " \u2212 " + Input(v.c2I),
                     Shown(v.tEffI, kSectionDecimals), "mm", "7"});
  s.lines.push_back({"A-Tank", "t-eff-I", "", Shown(a.aTank, kSectionDecimals), "mm\u00b2/mm",
                     "48"});
  s.lines.push_back({"W-Tank", "t-eff-I\u00b2 / 6", Put(v.tEffI, kSectionDecimals) + "\u00b2 / 6",
                     Shown(a.wTank, kSectionDecimals), "mm\u00b3/mm", "49"});
  // One row of the table below. The formula and its numbers are put together from factorLabel,
  // factor and bending, while value is the stored result; a row that pairs the wrong ones would
  // print a line that does not add up.
  struct Limit {
    const char* label;
    const char* factorLabel;
    float factor;
    bool bending;
    float value;
    const char* equation;
  };
  const Limit limits[] = {
      {"zul-Sigma-m-B", "S-B", v.sB, false, a.zulSigmaMB, "42"},
      {"zul-Sigma-mb-B", "S-B", v.sB, true, a.zulSigmaMbB, "43"},
      {"zul-Sigma-m-E", "S-E", v.sE, false, a.zulSigmaME, "44"},
      {"zul-Sigma-mb-E", "S-E", v.sE, true, a.zulSigmaMbE, "45"},
      {"zul-Sigma-m-P", "S-P", v.sP, false, a.zulSigmaMP, "46"},
      {"zul-Sigma-mb-P", "S-P", v.sP, true, a.zulSigmaMbP, "47"},
  };
  for (const Limit& l : limits) {
    std::string formula = std::string("f-y-k-I / ") + l.factorLabel;
    std::string numbers = Input(v.fYkI) + " / " + Input(l.factor);
    // Membrane plus bending may reach 1.5 times the membrane limit: a yield strength of 240 and a
    // factor of 1.5 give 160 for the membrane and 240 with bending.
    if (l.bending) {
      formula += " \u00b7 1.5";
      numbers += " \u00b7 1.5";
    }
    s.lines.push_back({l.label, formula, numbers, Shown(l.value, kStressDecimals), kNmm2,
                       l.equation});
  }
  return s;
}

// The earth pressures at crown, bottom and springline with the formulas of their ground-water
// situation; the pressures do not depend on the case pressure, so those of NB stand for all.
DerivationSection EarthPressures(const ReportInput& in) {
  const WorkingValues& v = in.values;
  const Pressures& p = in.results.Normal().pressures;
  const PressureEquations eq = PressureEquationNumbers(v);
  // P puts a pressure into a formula and R prints it as a result. Both use the same digits, so a
  // pressure reads the same in the line that forms it and in later lines that use it.
  const auto P = [](float x) { return Put(x, kPressureDecimals); };
  const auto R = [](float x) { return Shown(x, kPressureDecimals); };
  DerivationSection s;
  s.title = "Erddr\u00fccke am First, an der Sohle und an der Ulme";
  const char* situation =
      p.gwCase == 'A'   ? "h-Gw \u2264 r-I (Grundwasser h\u00f6chstens bis zur Ulme)"
      : p.gwCase == 'B' ? "h-Gw \u2265 D (Grundwasser \u00fcber dem First)"
                        : "r-I < h-Gw < D (Grundwasser zwischen Ulme und First)";
  s.notes.push_back(std::string("Grundwasser: ") + situation + ".");
  // The weight of the shell ring per mm of length, spread over the diameter. With r-I 1000,
  // t-eff-I 10, D 2000 and 78.5·10⁻⁶ this is 19900 · 78.5·10⁻⁶ · π / 2000 = 0.002454 N/mm².
  s.lines.push_back(
      {"p-EG", "(r-I\u00b2 \u2212 (r-I \u2212 t-eff-I)\u00b2) \u00b7 gamma-St \u00b7 \u03c0 / D",
       "(" + Input(v.rI) + "\u00b2 \u2212 (" + Input(v.rI) + " \u2212 " +
           Shown(v.tEffI, kSectionDecimals) + ")\u00b2) \u00b7 " + UnitWeight(v.gammaSt) +
           " \u00b7 \u03c0 / " + Input(v.d),
       R(p.pEG), kNmm2, ""});
  // The cover height in the soil term already includes the slab's depth, so the slab adds just the
  // difference between concrete and soil. With d-Beton 0 the term is zero but still printed.
  const std::string slab = " + (gamma-Beton \u2212 gamma-B-Erd) \u00b7 d-Beton";
  const std::string slabNumbers = " + (" + UnitWeight(v.gammaBeton) + " \u2212 " +
                                  UnitWeight(v.gammaBErd) + ") \u00b7 " + Input(v.dBeton);
  const std::string traffic = " + psi \u00b7 p-Ver";
  const std::string trafficNumbers = " + " + Input(v.psi) + " \u00b7 " + Input(v.pVer);
  // Here the water stands above the crown and splits the cover in two. With D 2000, h-Gw 2500 and
  // h-F 1000, the part above the water is 2000 - 2500 + 1000 = 500 and the part below it 500,
  // together h-F again. The water pressure at the crown is a term of its own. In the other two
  // situations the cover lies wholly above the water.
  if (p.gwCase == 'B') {
    s.lines.push_back(
        {"p-Erd",
         "(D \u2212 h-Gw + h-F) \u00b7 gamma-B-Erd + (h-Gw \u2212 D) \u00b7 gamma-B-E-Gw" + slab,
         "(" + Input(v.d) + " \u2212 " + Input(v.hGw) + " + " + Input(v.hF) + ") \u00b7 " +
             UnitWeight(v.gammaBErd) + " + (" + Input(v.hGw) + " \u2212 " + Input(v.d) +
             ") \u00b7 " + UnitWeight(v.gammaBEGw) + slabNumbers,
         R(p.pErd), kNmm2, ""});
    s.lines.push_back({"p-w-F", "(h-Gw \u2212 D) \u00b7 gamma-W",
                       "(" + Input(v.hGw) + " \u2212 " + Input(v.d) + ") \u00b7 " +
                           UnitWeight(v.gammaW),
                       R(p.pWF), kNmm2, ""});
    s.lines.push_back({"p-F", "p-EG + p-Erd + p-w-F" + traffic,
                       P(p.pEG) + " + " + P(p.pErd) + " + " + P(p.pWF) + trafficNumbers, R(p.pF),
                       kNmm2, eq.pF});
  } else {
    s.lines.push_back({"p-Erd", "gamma-B-Erd \u00b7 h-F" + slab,
                       UnitWeight(v.gammaBErd) + " \u00b7 " + Input(v.hF) + slabNumbers, R(p.pErd),
                       kNmm2, ""});
    s.lines.push_back({"p-F", "p-EG + p-Erd" + traffic,
                       P(p.pEG) + " + " + P(p.pErd) + trafficNumbers, R(p.pF), kNmm2, eq.pF});
  }
  // The line is printed without ground water as well, then with the result 0 and no equation
  // number.
  s.lines.push_back({"p-Gw-S", "gamma-W \u00b7 h-Gw",
                     UnitWeight(v.gammaW) + " \u00b7 " + Input(v.hGw), R(p.pGwS), kNmm2,
                     v.hGw > 0 ? "7- 8" : ""});
  // F-Setz scales the load from soil, shell and traffic but not the water. The crown's water
  // pressure is therefore taken out of p-F first, and the full water pressure at the bottom is
  // added afterwards. Without water above the crown there is nothing to take out.
  if (p.gwCase == 'B')
    s.lines.push_back({"p-S", "(p-F \u2212 p-w-F) \u00b7 F-Setz + p-Gw-S",
                       "(" + P(p.pF) + " \u2212 " + P(p.pWF) + ") \u00b7 " + Input(v.fSetz) +
                           " + " + P(p.pGwS),
                       R(p.pS), kNmm2, eq.pS});
  else
    s.lines.push_back({"p-S", "p-F \u00b7 F-Setz + p-Gw-S",
                       P(p.pF) + " \u00b7 " + Input(v.fSetz) + " + " + P(p.pGwS), R(p.pS), kNmm2,
                       eq.pS});
  // In situation A the water ends at or below the springline, so h-Gw − r-I would be zero or
  // negative and the p-U formula has no such term.
  if (p.gwCase != 'A')
    s.lines.push_back({"p-w-U", "(h-Gw \u2212 r-I) \u00b7 gamma-W",
                       "(" + Input(v.hGw) + " \u2212 " + Input(v.rI) + ") \u00b7 " +
                           UnitWeight(v.gammaW),
                       R(p.pWU), kNmm2, ""});
  // The soil between crown and springline counts with its weight above water in A and with its
  // weight in ground water in B. In between, it is split at the water level: D 2000, r-I 1000 and
  // h-Gw 1500 give 500 above and 500 below. The factor lambda-Betr. applies to the soil pressure
  // alone; the water pressure is added in full.
  if (p.gwCase == 'A')
    s.lines.push_back({"p-U", "(r-I \u00b7 gamma-B-Hin + p-Erd) \u00b7 lambda-Betr.",
                       "(" + Input(v.rI) + " \u00b7 " + UnitWeight(v.gammaBHin) + " + " +
                           P(p.pErd) + ") \u00b7 " + Input(v.lambdaBetr),
                       R(p.pU), kNmm2, eq.pU});
  else if (p.gwCase == 'B')
    s.lines.push_back({"p-U", "(r-I \u00b7 gamma-B-H-Gw + p-Erd) \u00b7 lambda-Betr. + p-w-U",
                       "(" + Input(v.rI) + " \u00b7 " + UnitWeight(v.gammaBHGw) + " + " +
                           P(p.pErd) + ") \u00b7 " + Input(v.lambdaBetr) + " + " + P(p.pWU),
                       R(p.pU), kNmm2, eq.pU});
  else
    s.lines.push_back(
        {"p-U",
         "((D \u2212 h-Gw) \u00b7 gamma-B-Hin + p-Erd + (h-Gw \u2212 r-I) \u00b7 gamma-B-H-Gw) \u00b7 "
         "lambda-Betr. + p-w-U",
         "((" + Input(v.d) + " \u2212 " + Input(v.hGw) + ") \u00b7 " + UnitWeight(v.gammaBHin) +
             " + " + P(p.pErd) + " + (" + Input(v.hGw) + " \u2212 " + Input(v.rI) + ") \u00b7 " +
             UnitWeight(v.gammaBHGw) + ") \u00b7 " + Input(v.lambdaBetr) + " + " + P(p.pWU),
         R(p.pU), kNmm2, eq.pU});
  return s;
}

// The hoop stresses at the governing points of one load case and its two ratios.
DerivationSection CaseSection(const ReportInput& in, const Case& c) {
  const AllowableResult& a = in.results.allowable;
  const CaseVerification& cv = *c.verification;
  const SectionForceSet& set = c.set;
  // The limits and their labels are both looked up from the row's limits, so the names in the
  // ratio lines belong to the numbers beside them.
  const AllowablePair zul = AllowableFor(a, c.row->limits);
  const LimitLabels zulLabels = LabelsOf(c.row->limits);
  const std::string code(c.row->code), suffix(c.row->suffix);
  // From here on the values are held in arrays of three, in the order of Index(), so that one
  // lambda can serve crown, bottom and springline. A change of order in one array must be made in
  // the others too.
  const float sM[3] = {cv.sMF, cv.sMS, cv.sMU};
  const float sMb[3] = {cv.sMbF, cv.sMbS, cv.sMbU};
  const float n[3] = {set.nF, set.nS, set.zugehNU};
  const float m[3] = {set.mF, set.mS, set.mU};
  const std::string nLabel[3] = {"N-F", "N-S", "zugeh-N-U"};
  const std::string mLabel[3] = {"M-F", "M-S", c.mULabel};
  const char* eqM[3] = {"50", "52", "54"};
  const char* eqMb[3] = {"51", "53", "55"};

  DerivationSection s;
  s.title = std::string(c.row->name) + " (" + code + ")";
  const auto membrane = [&](int i) {
    s.lines.push_back({std::string("S-m-") + "FSU"[i], nLabel[i] + " / A-Tank",
                       Put(n[i], kForceDecimals) + " / " + Shown(a.aTank, kSectionDecimals),
                       Shown(sM[i], kStressDecimals), kNmm2, eqM[i]});
  };
  const auto bending = [&](int i) {
    // The sign whose edge stress the verification kept.
    const bool plus = PlusEdgeGoverns(cv.sMPb[i], cv.sMMb[i]);
    // The operator is the edge's sign and is printed apart from the moment's own sign. A moment of
    // -500 at the minus edge therefore reads "− (-500)".
    const std::string op = plus ? " + " : " \u2212 ";
    const std::string label = std::string("S-m-") + "FSU"[i];
    s.lines.push_back({std::string("S-mb-") + "FSU"[i], label + op + mLabel[i] + " / W-Tank",
                       Put(sM[i], kStressDecimals) + op + Put(m[i], kMomentDecimals) + " / " +
                           Shown(a.wTank, kSectionDecimals),
                       Shown(sMb[i], kStressDecimals), kNmm2, eqMb[i]});
  };

  // Membrane: the governing point, or (with a settlement) the point of the hoop stress that
  // the comparison stress replaced.
  const StressWithLocation gm = cv.governingM, gmb = cv.governingMb;
  // The floats are compared exactly. This relies on the governing value being the unchanged hoop
  // stress of its point whenever no comparison stress took its place.
  const auto replaced = [&](const StressWithLocation& governing, const float* hoop) {
    return governing.value != hoop[Index(governing.loc)];
  };
  // The flag is needed as well: a mere difference does not mark a comparison stress when the
  // verification made no such comparison.
  const bool mByComparison = cv.comparison && replaced(gm, sM);
  const bool mbByComparison = cv.comparison && replaced(gmb, sMb);

  const char* byComparison = " (Vergleichsspannung aus Setzung)";
  s.notes.push_back(std::string("Ma\u00dfgebend f\u00fcr Membran: ") + LocationText(gm.loc) +
                    (mByComparison ? byComparison : "") + ".");
  s.notes.push_back(std::string("Ma\u00dfgebend f\u00fcr Membran + Biegung: ") +
                    LocationText(gmb.loc) + (mbByComparison ? byComparison : "") + ".");
  const int im = Index(gm.loc), imb = Index(gmb.loc);
  membrane(im);
  // The bending line starts from S-m of its own point, so that membrane stress has to be derived
  // first. If the crown governs for membrane and the springline for bending, the lines are S-m-F,
  // S-m-U, S-mb-U.
  if (imb != im) membrane(imb);
  bending(imb);

  const std::string sigmaL = Shown(in.results.longitudinal.sigmaML.value_or(0), kStressDecimals);
  // An exact test for F-Setz 1, which decides whether the crown or the opposite side counts as the
  // compressed one. Buckling tests the same value to choose between equations 21 and 24.
  const bool crownCompressed = in.values.fSetz == 1.0f;
  if (mByComparison) {
    const std::string label = "max-Sigma-v-m-" + suffix;
    // The product term is positive where the longitudinal stress is compressive at the point,
    // otherwise negative: plus for the crown if it is compressed and for the other points if it is
    // not. The sign matters a good deal: with 50 lengthwise and 100 around, plus gives √17500 =
    // 132.3 and minus √7500 = 86.6.
    const int sign = (gm.loc == Location::First) == crownCompressed ? 1 : -1;
    const std::string hoop = Put(sM[im], kStressDecimals);
    s.lines.push_back({label,
                       std::string("\u221a(Sigma-m-L\u00b2 ") + (sign > 0 ? "+" : "\u2212") +
                           " Sigma-m-L \u00b7 S-m-" + Letter(gm.loc) + " + S-m-" + Letter(gm.loc) +
                           "\u00b2)",
                       "\u221a(" + Put(sigmaL) + "\u00b2 " + (sign > 0 ? "+ " : "\u2212 ") +
                           Put(sigmaL) + " \u00b7 " + hoop + " + " + hoop + "\u00b2)",
                       Shown(gm.value, kStressDecimals), kNmm2,
                       gm.loc == Location::First ? "59/60" : "58/61"});
  }
  if (mbByComparison) {
    const std::string label = "max-Sigma-v-mb-" + suffix;
    // The same sign rule as for the membrane. Bending leaves two edge stresses at the point, so
    // the line shows the formula once with σ and lists both values of σ; the result is the larger
    // root.
    const int sign = (gmb.loc == Location::First) == crownCompressed ? 1 : -1;
    const int i = Index(gmb.loc);
    const std::string op = sign > 0 ? " + " : " \u2212 ";
    s.lines.push_back({label,
                       "max \u221a(Sigma-m-L\u00b2" + op +
                           "Sigma-m-L \u00b7 \u03c3 + \u03c3\u00b2), \u03c3 = S-m+b-" +
                           Letter(gmb.loc) + ", S-m-b-" + Letter(gmb.loc),
                       "max \u221a(" + Put(sigmaL) + "\u00b2" + op + Put(sigmaL) +
                           " \u00b7 \u03c3 + \u03c3\u00b2), \u03c3 = " +
                           Shown(cv.sMPb[i], kStressDecimals) + ", " +
                           Shown(cv.sMMb[i], kStressDecimals),
                       Shown(gmb.value, kStressDecimals), kNmm2,
                       gmb.loc == Location::First ? "62" : "63"});
  }
  // The ratio uses the governing stress, which is the comparison stress if that replaced the hoop
  // stress. The bars are needed because a hoop stress in compression is negative.
  s.lines.push_back({std::string(c.row->ratioM), "|S-m| / " + std::string(zulLabels.m),
                     "|" + Shown(gm.value, kStressDecimals) + "| / " +
                         Shown(zul.m, kStressDecimals),
                     RatioResult(cv.alphaM), "", std::string(c.row->equationM)});
  s.lines.push_back({std::string(c.row->ratioMb), "|S-mb| / " + std::string(zulLabels.mb),
                     "|" + Shown(gmb.value, kStressDecimals) + "| / " +
                         Shown(zul.mb, kStressDecimals),
                     RatioResult(cv.alphaMb), "", std::string(c.row->equationMb)});
  return s;
}

// The ring solution of one operating case at its governing points: the system's auxiliary
// values at the point's final alpha, X1 to X5, m and n at the angle (n as the calculation
// formed it: m'' by default, the method's original formula when that was asked for), the
// section forces and the alpha that N implies. Every value is that of the trace the
// calculation left.
DerivationSection RingSection(const ReportInput& in, const LoadCaseRow& row,
                              const LoadCaseResult& result, const RingTrace& trace) {
  // Walks through the trace point by point, and for each point in the order in which the values
  // depend on one another: the system's constants, the unknowns X, m and n, and finally the
  // forces. The formulas for m and n depend on the point's zone; those for the forces are shared.
  const WorkingValues& v = in.values;
  const Pressures& pr = result.pressures;
  DerivationSection s;
  s.title = "Ringl\u00f6sung " + std::string(row.name) + " (" + std::string(row.code) + ")";
  s.notes.push_back(
      "Je Punkt das System des letzten Iterationsschritts; an der Ulme, deren Suche nur den "
      "Endwert alpha beh\u00e4lt, bei diesem (M und N dort im Rahmen der Konvergenzschranke "
      "1E-4 von alpha).");
  // Printed once ahead of the points, since it depends on the tank and its bedding and not on the
  // angle.
  s.lines.push_back({"beta", "r-I\u00b3 \u00b7 E-S / (E-I \u00b7 I-Tank)",
                     Input(v.rI) + "\u00b3 \u00b7 " + Input(v.eS) + " / (" + Input(v.eI) +
                         " \u00b7 " + Value(pr.iTank) + ")",
                     Value(pr.beta), "", ""});
  if (v.originalCurvature)
    s.notes.push_back("n nach der urspr\u00fcnglichen Formel des Verfahrens (nicht m'').");
  for (const RingTracePoint& t : trace) {
    const std::string at =
        std::string(" (") + LocationText(t.loc) + ", " + std::to_string(t.angle) + "\u00b0)";
    // Adds the place and the angle to the label, because the same symbols return at the next
    // point. The parameter result hides the outer load case result inside this lambda.
    const auto line = [&](const std::string& label, const std::string& formula,
                          const std::string& numbers, float result, const char* unit = "") {
      s.lines.push_back({label + at, formula, numbers, Value(result), unit, ""});
    };
    // Formatted once and reused below, so that a symbol shows the same digits in the formulas of
    // this point.
    const std::string alpha = Value(t.alpha), beta = Value(t.beta);
    const std::string k = Value(t.k), c = Value(t.c), a = Value(t.a), b = Value(t.b);
    s.lines.push_back({"alpha" + at, "des Systems im letzten Schritt", "", alpha, "", ""});
    // The coefficients' load terms and Nr take the point's own alpha where it differs (the
    // bottom after the crown's step, the springline at the crown's final alpha).
    const bool own = t.pointAlpha != t.alpha;
    // Where the point's own alpha equals the system's, the formulas say plain alpha and the extra
    // line is left out. Where it differs, the reader must be told, or the load terms and Nr could
    // not be reproduced.
    const std::string pointAlpha = own ? Value(t.pointAlpha) : alpha;
    const std::string aP = own ? "alpha-P" : "alpha";
    if (own)
      s.lines.push_back({"alpha-P" + at, "alpha der Koeffizienten dieses Punktes", "", pointAlpha,
                         "", ""});
    // A check on the four constants: alpha 1.25 and beta 6.75 give k = 1.5, c = 3, a = √2.3125 =
    // 1.5207 and b = √0.6875 = 0.8292. Then a² − b² = 1.625, which is alpha / 2 + 1, and a² + b² =
    // 3 = c.
    line("k", "\u221a(alpha + 1)", "\u221a(" + alpha + " + 1)", t.k);
    line("c", "\u221a(alpha + 1 + beta)", "\u221a(" + alpha + " + 1 + " + beta + ")", t.c);
    line("a", "\u221a((alpha / 2 + c + 1) / 2)", "\u221a((" + alpha + " / 2 + " + c + " + 1) / 2)",
         t.a);
    line("b", "\u221a((c \u2212 alpha / 2 \u2212 1) / 2)",
         "\u221a((" + c + " \u2212 " + alpha + " / 2 \u2212 1) / 2)", t.b);
    std::string xs[6];
    // Slot 0 stays empty so that xs[1] is X1, as in the trace's own array. The values come from
    // solving a system of equations, so no numbers can be put in; the column is left blank.
    for (int j = 1; j <= 5; ++j) {
      xs[j] = Put(Value(t.x[static_cast<std::size_t>(j)]));
      s.lines.push_back({"X" + std::to_string(j) + at,
                         "L\u00f6sung der \u00dcbergangsbedingungen bei 45\u00b0", "",
                         Value(t.x[static_cast<std::size_t>(j)]), "", ""});
    }
    const std::string cos2 = Put(Value(t.cos2Phi));
    // The upper zone has no bedding, so beta is absent and plain cosines with X1 to X3 describe
    // it. The other zones use X1 with X4 and X5 on functions that die away from the 45° point.
    if (t.zone == RingTracePoint::Zone::kUpper) {
      const std::string cosPhi = Put(Value(t.cosPhi));
      const std::string cosK = Put(Value(t.cosKPhi));
      // The load part of m, shared with the n line. With cos 2φ = 1 and an alpha of 1 it is 2 / (2
      // · 12) = 0.0833.
      const std::string load = "2 \u00b7 " + cos2 + " / ((3 \u2212 " + pointAlpha + ") \u00b7 12)";
      line("m",
           "X1 / k\u00b2 + 2 \u00b7 cos 2\u03c6 / ((3 \u2212 " + aP +
               ") \u00b7 12) + cos \u03c6 "
               "\u00b7 X2 + cos k\u03c6 \u00b7 X3",
           xs[1] + " / " + k + "\u00b2 + " + load + " + " + cosPhi + " \u00b7 " + xs[2] + " + " +
               cosK + " \u00b7 " + xs[3],
           t.m);
      // This is m differentiated twice: the constant X1 / k² drops out, cos 2φ brings the factor
      // −4, cos φ the factor −1 and cos kφ the factor −k².
      line("n",
           "\u22124 \u00b7 2 \u00b7 cos 2\u03c6 / ((3 \u2212 " + aP +
               ") \u00b7 12) \u2212 cos \u03c6 "
               "\u00b7 X2 \u2212 k\u00b2 \u00b7 X3 \u00b7 cos k\u03c6",
           "(-4) \u00b7 " + load + " \u2212 " + cosPhi + " \u00b7 " + xs[2] + " \u2212 " + k +
               "\u00b2 \u00b7 " + xs[3] + " \u00b7 " + cosK,
           t.n);
    } else {
      // At the bottom φ is π, so u = φ − π/4 and w = 7π/4 − φ are both 3π/4 and the two halves of
      // F and G coincide. That is why the bottom gets the shorter form with a factor 2, and why
      // cos 2φ, being 1 there, is left out of its load terms.
      const bool bottom = t.zone == RingTracePoint::Zone::kBottom;
      const std::string u = Value(t.u), w = Value(t.w);
      if (bottom) {
        line("F", "2 \u00b7 e^(\u2212b \u00b7 u) \u00b7 cos(a \u00b7 u), u = 3\u03c0/4",
             "2 \u00b7 e^(" + Put("-" + b) + " \u00b7 " + u + ") \u00b7 cos(" + a + " \u00b7 " + u +
                 ")",
             t.f);
        line("G", "2 \u00b7 e^(\u2212b \u00b7 u) \u00b7 sin(a \u00b7 u)",
             "2 \u00b7 e^(" + Put("-" + b) + " \u00b7 " + u + ") \u00b7 sin(" + a + " \u00b7 " + u +
                 ")",
             t.g);
      } else {
        // F and G differ in the cosine or sine alone, so one builder writes both. The first
        // summand decays from the 45° end of the bedded zone (u), the second from its mirror image
        // at 315° (w).
        const auto fg = [&](const char* fn) {
          return std::string("e^(") + Put("-" + b) + " \u00b7 " + u + ") \u00b7 " + fn + "(" + a +
                 " \u00b7 " + u + ") + e^(" + Put("-" + b) + " \u00b7 " + w + ") \u00b7 " + fn +
                 "(" + a + " \u00b7 " + w + ")";
        };
        line("F",
             "e^(\u2212b \u00b7 u) \u00b7 cos(a \u00b7 u) + e^(\u2212b \u00b7 w) \u00b7 cos(a "
             "\u00b7 w), u = \u03c6 \u2212 \u03c0/4, w = 7\u03c0/4 \u2212 \u03c6",
             fg("cos"), t.f);
        line("G",
             "e^(\u2212b \u00b7 u) \u00b7 sin(a \u00b7 u) + e^(\u2212b \u00b7 w) \u00b7 sin(a "
             "\u00b7 w)",
             fg("sin"), t.g);
      }
      const std::string f = Put(Value(t.f)), g = Put(Value(t.g));
      const std::string den = "((9 \u2212 3 \u00b7 " + pointAlpha + " + " + beta + ") \u00b7 4)";
      // The load term is 2 over the denominator in m and 8 in n, because differentiating cos 2φ
      // twice gives −4; the minus sign stands in the n line itself.
      const std::string loadM = bottom ? "2 / " + den : "2 \u00b7 " + cos2 + " / " + den;
      const std::string loadN = bottom ? "8 / " + den : "8 \u00b7 " + cos2 + " / " + den;
      // Starts behind the leading number, so that the same text can follow the "2" of m and the
      // "8" of n.
      const std::string loadText =
          (bottom ? " / ((9 \u2212 3 \u00b7 " : " \u00b7 cos 2\u03c6 / ((9 \u2212 3 \u00b7 ") + aP +
          " + beta) \u00b7 4)";
      line("m", "X1 / c\u00b2 + X4 \u00b7 F + X5 \u00b7 G + 2" + loadText,
           xs[1] + " / " + c + "\u00b2 + " + xs[4] + " \u00b7 " + f + " + " + xs[5] + " \u00b7 " +
               g + " + " + loadM,
           t.m);
      const std::string a2b2 = "(" + a + "\u00b2 \u2212 " + b + "\u00b2)";
      const std::string ab = "2 \u00b7 " + a + " \u00b7 " + b;
      // m'' of F and G: F'' = (b² − a²) F + 2ab G, G'' = (b² − a²) G − 2ab F; the original
      // formula turns the sign of 2ab G in the X4 term (and, in the bedded zone, of
      // (a² − b²) G in the X5 term).
      const bool original = t.originalCurvature;
      // The n line has a minus in front of both brackets, which turns the signs inside: X4 · F''
      // is written −X4 · ((a² − b²) F − 2ab G), and X5 · G'' is written −X5 · (2ab F + (a² − b²)
      // G). These are the signs used unless the original formula was asked for.
      const std::string x4Sign = original ? " + " : " \u2212 ";
      const std::string x5Sign = original && !bottom ? " \u2212 " : " + ";
      line("n",
           "\u2212X4 \u00b7 ((a\u00b2 \u2212 b\u00b2) \u00b7 F" + x4Sign +
               "2ab \u00b7 G) \u2212 X5 \u00b7 (2ab \u00b7 F" + x5Sign +
               "(a\u00b2 \u2212 b\u00b2) \u00b7 G) \u2212 8" + loadText,
           "(-1) \u00b7 " + xs[4] + " \u00b7 (" + a2b2 + " \u00b7 " + f + x4Sign + ab + " \u00b7 " +
               g + ") \u2212 " + xs[5] + " \u00b7 (" + ab + " \u00b7 " + f + x5Sign + a2b2 +
               " \u00b7 " + g + ") \u2212 " + loadN,
           t.n);
    }
    const std::string m = Put(Value(t.m)), n = Put(Value(t.n)), p = Put(Value(t.p));
    const std::string r = Input(t.r);
    // m, n and X1 are free of units. Multiplying by p · r² turns them into a moment per mm and, in
    // the next line, by p · r into a force per mm.
    line("M", "\u2212(n + m) \u00b7 p \u00b7 r\u00b2",
         "(-1) \u00b7 (" + n + " + " + m + ") \u00b7 " + p + " \u00b7 " + r + "\u00b2", t.mForce,
         "Nmm/mm");
    line("Nr", "(\u2212n \u2212 (" + aP + " + 1) \u00b7 m + X1) \u00b7 p \u00b7 r",
         "((-1) \u00b7 " + n + " \u2212 (" + pointAlpha + " + 1) \u00b7 " + m + " + " + xs[1] +
             ") \u00b7 " + p + " \u00b7 " + r,
         t.nr, "N/mm");
    line("N0", "\u2212p-r0 \u00b7 r", "(-1) \u00b7 " + Put(Value(t.pR0)) + " \u00b7 " + r, t.n0,
         "N/mm");
    // Two tests print Nt, and for the three zones named here exactly one of them applies to a
    // point. This one takes the angles where cos 2φ has to be written out.
    if (t.zone == RingTracePoint::Zone::kBedded || t.zone == RingTracePoint::Zone::kUpper)
      if (t.angle != 0) {
        line("Nt", "p-t1 \u00b7 r / 2 \u00b7 cos 2\u03c6",
             Put(Value(pr.pT1)) + " \u00b7 " + r + " / 2 \u00b7 " + cos2, t.nt, "N/mm");
      }
    // At 0° and at the bottom cos 2φ is 1, so the factor is dropped from the formula.
    if (t.angle == 0 || t.zone == RingTracePoint::Zone::kBottom)
      line("Nt", "p-t1 \u00b7 r / 2", Put(Value(pr.pT1)) + " \u00b7 " + r + " / 2", t.nt, "N/mm");
    line("N", "N0 + Nt + Nr + p-i \u00b7 r",
         Put(Value(t.n0)) + " + " + Put(Value(t.nt)) + " + " + Put(Value(t.nr)) + " + " +
             Put(Value(t.pI)) + " \u00b7 " + r,
         t.nForce, "N/mm");
    const std::string implied = "\u22121.5 \u00b7 N \u00b7 r\u00b2 / (E-I \u00b7 I-Tank)";
    // Compression is negative here, so the factor −1.5 makes alpha positive. Under tension alpha
    // is set to 0; that line is pushed directly, since its formula carries a remark and there are
    // no numbers to show.
    if (t.alphaOfN > 0)
      line("alpha aus N", implied,
           "(-1.5) \u00b7 " + Put(Value(t.nForce)) + " \u00b7 " + r + "\u00b2 / (" + Input(v.eI) +
               " \u00b7 " + Value(pr.iTank) + ")",
           t.alphaOfN);
    else s.lines.push_back({"alpha aus N" + at, implied + " (Zug: 0)", "", Value(0.0f), "", ""});
  }
  return s;
}

// The longitudinal bending from the settlement and the axial buckling check.
DerivationSection Buckling(const ReportInput& in, const BucklingResult& b) {
  // First derives the longitudinal stress from the settlement, then compares it with the buckling
  // resistance. The chain runs from C through sigma-i, lambda, kappa and sigma-k to the
  // resistance, so a line's input is the result of an earlier one. The branches below pick formula
  // texts; the values beside them are the stored ones.
  const WorkingValues& v = in.values;
  const LongitudinalResult& l = in.results.longitudinal;
  DerivationSection s;
  s.title = "Setzung und Beulsicherheitsnachweis";
  const std::string t = Shown(v.tEffI, kSectionDecimals);
  s.lines.push_back({"W-L-Tank", "r-I\u00b2 \u00b7 \u03c0 \u00b7 t-eff-I",
                     Input(v.rI) + "\u00b2 \u00b7 \u03c0 \u00b7 " + t, Shown(l.wLTank, 0),
                     "mm\u00b3", "56"});
  s.lines.push_back({"I-L-Tank", "r-I\u00b3 \u00b7 \u03c0 \u00b7 t-eff-I",
                     Input(v.rI) + "\u00b3 \u00b7 \u03c0 \u00b7 " + t, Shown(l.iLTank, 0),
                     "mm\u2074", "22"});
  // The same exact test for F-Setz 1 as in CaseSection. It selects the factor and the equation
  // number together, so the two cannot disagree.
  const bool eq21 = v.fSetz == 1.0f;
  const char* factor = eq21 ? "9.6" : "16";
  s.lines.push_back({"max-M-L",
                     std::string("f-max \u00b7 ") + factor +
                         " \u00b7 E-I \u00b7 I-L-Tank / L-A\u00b2",
                     Put(Input(v.fMax)) + " \u00b7 " + factor + " \u00b7 " + Input(v.eI) +
                         " \u00b7 " + Shown(l.iLTank, 0) + " / " + Input(v.lA) + "\u00b2",
                     Shown(l.maxML.value_or(0), 0), "Nmm", eq21 ? "21" : "24"});
  // Moment and stress are optional in the results; an absent one is printed as 0.
  s.lines.push_back({"Sigma-m-L", "max-M-L / W-L-Tank",
                     Put(l.maxML.value_or(0), 0) + " / " + Shown(l.wLTank, 0),
                     Shown(l.sigmaML.value_or(0), kStressDecimals), kNmm2, "57"});

  // The length factor by the branch its inputs choose (the text only; C is the stored value).
  const double r = v.rI, tt = v.tEffI, len = v.lA, ratio = static_cast<double>(v.eI) / v.fYkI;
  // The order of the tests counts, because a short tank with a thick wall meets the first two.
  // With r-I 1000 and t-eff-I 10 the limit is 0.5 · √100 = 5, so lengths up to 5000 take this
  // branch; a length of 2000 gives C = 0.25 · 1.5 · 0.01 + 1 = 1.00375.
  if (len / r <= 0.5 * std::sqrt(r / tt))
    s.lines.push_back({"C", "(r-I / L-A)\u00b2 \u00b7 1.5 \u00b7 t-eff-I / r-I + 1",
                       "(" + Input(v.rI) + " / " + Input(v.lA) + ")\u00b2 \u00b7 1.5 \u00b7 " + t +
                           " / " + Input(v.rI) + " + 1",
                       Shown(b.c, kFactorDecimals), "", ""});
  else if (r / tt <= 150 && ratio >= 550 && ratio <= 900)
    s.lines.push_back({"C", "1 (r-I / t-eff-I \u2264 150, 550 \u2264 E-I / f-y-k-I \u2264 900)", "",
                       Shown(b.c, kFactorDecimals), "", ""});
  else
    s.lines.push_back(
        {"C", "max(0.6; 1 \u2212 0.4 \u00b7 L-A / r-I \u00b7 \u221a(t-eff-I / r-I) \u2212 0.2)",
         "max(0.6; 1 \u2212 0.4 \u00b7 " + Input(v.lA) + " / " + Input(v.rI) + " \u00b7 \u221a(" +
             t + " / " + Input(v.rI) + ") \u2212 0.2)",
         Shown(b.c, kFactorDecimals), "", ""});
  // With C 1, E-I 210000, t-eff-I 10 and r-I 1000 this is 0.605 · 210000 · 0.01 = 1270.5. A yield
  // strength of 240 then gives lambda = √(240 / 1270.5) = 0.4346.
  s.lines.push_back({"sigma-i", "C \u00b7 0.605 \u00b7 E-I \u00b7 t-eff-I / r-I",
                     Shown(b.c, kFactorDecimals) + " \u00b7 0.605 \u00b7 " + Input(v.eI) +
                         " \u00b7 " + t + " / " + Input(v.rI),
                     Shown(b.sigmaI, kStressDecimals), kNmm2, ""});
  s.lines.push_back({"lambda", "\u221a(f-y-k-I / sigma-i)",
                     "\u221a(" + Input(v.fYkI) + " / " + Shown(b.sigmaI, kStressDecimals) + ")",
                     Shown(b.lambda, kFactorDecimals), "", ""});
  const std::string lambda = Shown(b.lambda, kFactorDecimals);
  // The branches meet at their limits but for rounding: at 0.25 the straight line gives 0.99975,
  // at 1 both neighbours give 0.3, and at 1.5 both give 0.0889. A limit itself belongs to the
  // lower branch. For lambda 0.4346 the straight line gives 0.8275.
  if (b.lambda <= 0.25f)
    s.lines.push_back({"kappa", "1 (lambda \u2264 0.25)", "", Shown(b.kappa, kFactorDecimals), "",
                       ""});
  else if (b.lambda <= 1)
    s.lines.push_back({"kappa", "1.233 \u2212 0.933 \u00b7 lambda",
                       "1.233 \u2212 0.933 \u00b7 " + lambda, Shown(b.kappa, kFactorDecimals), "",
                       ""});
  else if (b.lambda <= 1.5f)
    s.lines.push_back({"kappa", "0.3 / lambda\u00b3", "0.3 / " + lambda + "\u00b3",
                       Shown(b.kappa, kFactorDecimals), "", ""});
  else
    s.lines.push_back({"kappa", "0.2 / lambda\u00b2", "0.2 / " + lambda + "\u00b2",
                       Shown(b.kappa, kFactorDecimals), "", ""});
  s.lines.push_back({"sigma-k", "kappa \u00b7 f-y-k-I",
                     Shown(b.kappa, kFactorDecimals) + " \u00b7 " + Input(v.fYkI),
                     Shown(b.sigmaK, kStressDecimals), kNmm2, ""});
  // Has its own limits, 0.25 and 2, not those of kappa. The middle formula rises from 1.1 to
  // 1.4498, just short of the fixed 1.45 beyond it; at lambda 0.4346 it gives 1.1369.
  if (b.lambda <= 0.25f)
    s.lines.push_back({"gamma-M", "1.1 (lambda \u2264 0.25)", "", Shown(b.gammaM, kFactorDecimals),
                       "", ""});
  else if (b.lambda <= 2)
    s.lines.push_back({"gamma-M", "((lambda \u2212 0.25) \u00b7 0.318 / 1.75 + 1) \u00b7 1.1",
                       "((" + lambda + " \u2212 0.25) \u00b7 0.318 / 1.75 + 1) \u00b7 1.1",
                       Shown(b.gammaM, kFactorDecimals), "", ""});
  else
    s.lines.push_back({"gamma-M", "1.45 (lambda > 2)", "", Shown(b.gammaM, kFactorDecimals), "",
                       ""});
  s.lines.push_back({"Sigma-xS-R-d", "sigma-k / gamma-M",
                     Shown(b.sigmaK, kStressDecimals) + " / " + Shown(b.gammaM, kFactorDecimals),
                     Shown(b.sigmaXSRd, kStressDecimals), kNmm2, "(9)"});
  // The action is raised by S-B before the comparison, while the resistance has already been
  // divided by gamma-M. The ratio below therefore compares two design values and needs no further
  // safety factor.
  s.lines.push_back({"Sigma-x-d", "Sigma-m-L \u00b7 S-B",
                     Put(l.sigmaML.value_or(0), kStressDecimals) + " \u00b7 " + Input(v.sB),
                     Shown(b.sigmaXd, kStressDecimals), kNmm2, "66"});
  s.lines.push_back({"alpha-axial", "Sigma-x-d / Sigma-xS-R-d",
                     Put(b.sigmaXd, kStressDecimals) + " / " + Shown(b.sigmaXSRd, kStressDecimals),
                     RatioResult(b.alphaAxial), "", "(14)"});
  s.notes.push_back(std::string("Druckseite der Setzungsbiegung: ") + LocationText(b.loc) + ".");
  return s;
}

}  // namespace

// Shown, RatioResult and the uplift lines format through this function, so their rounding is that
// of DecimalText. Value, Input and UnitWeight do not use it.
std::string FixedText(double value, int decimals) { return DecimalText(value, decimals); }

// Lines without numbers or without a unit simply lose that part: the area line reads "A-Tank =
// t-eff-I = 10.0000 mm²/mm". The equation number is not part of the text.
std::string DerivationText(const DerivationLine& line) {
  std::string text = line.label + " = " + line.formula;
  if (!line.numbers.empty()) text += " = " + line.numbers;
  text += " = " + line.result;
  if (!line.unit.empty()) text += " " + line.unit;
  return text;
}

// The uplift of the empty tank in ground water, per mm of shell length.
DerivationSection Uplift(const ReportInput& in, const UpliftResult& u) {
  const WorkingValues& v = in.values;
  // Three precisions are in use: F for printed forces, T with two more digits for forces put into
  // a later line, and A for areas in whole mm².
  const auto F = [](float x) { return FixedText(x, kForceDecimals); };
  // A value put into the numbers, at digits that let the numbers give the printed result.
  const auto T = [](float x) { return FixedText(x, 5); };
  const auto A = [](float x) { return FixedText(x, 0); };
  const std::string dot = " \u00b7 ", minus = " \u2212 ";
  DerivationSection s;
  s.title = "Auftrieb";
  s.notes.push_back("Leerer Tank, Grundwasser " + Input(v.hGw) + " mm \u00fcber der Sohle.");
  s.notes.push_back("Je mm Mantell\u00e4nge, die B\u00f6den nicht erfasst.");
  s.notes.push_back("Das Eigengewicht des Tanks wirkt haltend.");
  const std::string r = Input(v.rI);
  // With the water at or above the crown the whole circle displaces water, otherwise the circular
  // segment below the water level. At h-Gw = r-I the segment formula gives acos(0) = π/2 and no
  // second term, which is half the circle.
  if (v.hGw >= v.d) {
    s.lines.push_back({"A-B", "\u03c0 \u00b7 r-I\u00b2", "\u03c0" + dot + r + "\u00b2", A(u.aB),
                       "mm\u00b2", ""});
  } else {
    const std::string h = Input(v.hGw);
    s.lines.push_back({"A-B",
                       "r-I\u00b2 \u00b7 acos((r-I \u2212 h-Gw) / r-I) \u2212 (r-I \u2212 h-Gw) "
                       "\u00b7 \u221a(2 r-I h-Gw \u2212 h-Gw\u00b2)",
                       r + "\u00b2" + dot + "acos((" + r + minus + h + ") / " + r + ")" + minus +
                           "(" + r + minus + h + ")" + dot + "\u221a(2 \u00b7 " + r + dot + h +
                           minus + h + "\u00b2)",
                       A(u.aB), "mm\u00b2", ""});
  }
  s.lines.push_back({"B", "gamma-W \u00b7 A-B", UnitWeight(v.gammaW) + dot + A(u.aB), F(u.b),
                     "N/mm", ""});
  s.lines.push_back({"G-St",
                     "gamma-St \u00b7 \u03c0 \u00b7 (r-I\u00b2 \u2212 (r-I \u2212 t-eff-I)\u00b2)",
                     UnitWeight(v.gammaSt) + dot + "\u03c0" + dot + "(" + r + "\u00b2" + minus +
                         "(" + r + minus + FixedText(v.tEffI, kSectionDecimals) + ")\u00b2)",
                     F(u.gSt), "N/mm", ""});
  // The soil beside the upper half of the tank: a rectangle 2 r-I wide and r-I high less the half
  // circle. For r-I 1000 that is 2000000 − 1570796 = 429204.
  s.lines.push_back({"A-Zw", "2 r-I\u00b2 \u2212 \u03c0 r-I\u00b2 / 2",
                     "2 \u00b7 " + r + "\u00b2" + minus + "\u03c0 \u00b7 " + r + "\u00b2 / 2",
                     A(u.shoulders), "mm\u00b2", ""});
  if (u.shouldersWet > 0) {
    // The height of the water above the springline, limited to the crown. At y = r-I the root is
    // zero and asin(1) is π/2, so the formula arrives at A-Zw: the shoulders are then wholly wet.
    const std::string y = Input(std::min(v.hGw - v.rI, v.rI));
    s.lines.push_back({"A-Zw-Gw",
                       "2 r-I y \u2212 y \u00b7 \u221a(r-I\u00b2 \u2212 y\u00b2) \u2212 r-I\u00b2 "
                       "\u00b7 asin(y / r-I), y = min(h-Gw \u2212 r-I, r-I)",
                       "2 \u00b7 " + r + dot + y + minus + y + dot + "\u221a(" + r + "\u00b2" +
                           minus + y + "\u00b2)" + minus + r + "\u00b2" + dot + "asin(" + y +
                           " / " + r + ")",
                       A(u.shouldersWet), "mm\u00b2", ""});
  }
  // Wet and dry soil are weighed separately, above the tank over the width D and in the two
  // shoulders. The dry shoulder area is what the wet part leaves of A-Zw, so no soil is counted
  // twice.
  s.lines.push_back({"G-Boden",
                     "D \u00b7 (gamma-B-E-Gw \u00b7 h-nass + gamma-B-Erd \u00b7 h-trocken) + "
                     "gamma-B-H-Gw \u00b7 A-Zw-Gw + gamma-B-Hin \u00b7 (A-Zw \u2212 A-Zw-Gw)",
                     Input(v.d) + dot + "(" + UnitWeight(v.gammaBEGw) + dot + Input(u.coverWet) +
                         " + " + UnitWeight(v.gammaBErd) + dot + Input(u.coverDry) + ") + " +
                         UnitWeight(v.gammaBHGw) + dot + A(u.shouldersWet) + " + " +
                         UnitWeight(v.gammaBHin) + dot + "(" + A(u.shoulders) + minus +
                         A(u.shouldersWet) + ")",
                     F(u.gBoden), "N/mm", ""});
  // The part of the slab in water counts with gamma-Beton less gamma-W, the dry part in full.
  // Without a slab this line is left out, though the sum in the next line still names G-Beton.
  if (v.dBeton > 0) {
    s.lines.push_back({"G-Beton",
                       "D \u00b7 ((gamma-Beton \u2212 gamma-W) \u00b7 d-nass + gamma-Beton "
                       "\u00b7 d-trocken)",
                       Input(v.d) + dot + "((" + UnitWeight(v.gammaBeton) + minus +
                           UnitWeight(v.gammaW) + ")" + dot + Input(u.slabWet) + " + " +
                           UnitWeight(v.gammaBeton) + dot + Input(u.slabDry) + ")",
                       F(u.gBeton), "N/mm", ""});
  }
  s.lines.push_back({"G-stb", "G-St + G-Boden + G-Beton",
                     T(u.gSt) + " + " + T(u.gBoden) + " + " + T(u.gBeton), F(u.gStb), "N/mm", ""});
  s.lines.push_back({"eta", "G-stb / B", T(u.gStb) + " / " + T(u.b),
                     FixedText(u.eta, kRatioDecimals), "", ""});
  // The ratio is 1.3 / eta, so it stays at or below 1 as long as eta is at least 1.3. With B 100
  // and G-stb 125, eta is 1.25, this ratio 1.04, alpha-UPL 100 / 112.5 = 0.889 and the missing
  // force R-erf 130 − 125 = 5.
  s.lines.push_back({"alpha-Auftrieb", "1.3 \u00b7 B / G-stb",
                     "1.3" + dot + T(u.b) + " / " + T(u.gStb),
                     FixedText(u.alphaAuftrieb, kRatioDecimals), "", ""});
  s.lines.push_back({"alpha-UPL", "1.0 \u00b7 B / (0.9 \u00b7 G-stb)",
                     "1.0" + dot + T(u.b) + " / (0.9" + dot + T(u.gStb) + ")",
                     FixedText(u.alphaUpl, kRatioDecimals), "", ""});
  s.lines.push_back({"R-erf", "max(0, 1.3 \u00b7 B \u2212 G-stb)",
                     "max(0, 1.3" + dot + T(u.b) + minus + T(u.gStb) + ")", F(u.rErf), "N/mm", ""});
  // Printed only if the results hold a total; it is the force per mm times the length L-A.
  if (u.rErfGesamt)
    s.lines.push_back({"R-erf-gesamt", "R-erf \u00b7 L-A", T(u.rErf) + dot + Input(v.lA),
                       FixedText(*u.rErfGesamt, 0), "N", ""});
  return s;
}

// Returns two lines for a load case, the second naming the failure if there is one, or no lines if
// the case was not checked. The caller can thus append the result without asking first.
std::vector<std::string> RingCheckLines(const RingCheckResult& check, LoadCase c) {
  const CaseRingCheck* rc = check.cases.Get(c);
  if (!rc) return {};
  const std::string head =
      "Kontrolle der Ringlösung: zweite Lösung (" + std::to_string(check.elements) + " Elemente), ";
  // A second solution that could not be formed counts as a failed check, not as a missing one.
  if (!rc->formed) return {head + "nicht bildbar", "Kontrolle nicht bestanden"};
  // The letter 'M' stands for the combination −(n + m) that the moment is formed from; other
  // letters are printed as they are.
  const std::string quantity = rc->quantity == 'M' ? "−(n + m)" : std::string(1, rc->quantity);
  const std::string where =
      "bei " + quantity + ", " + std::to_string(rc->angle) + "°, alpha " + FixedText(rc->alpha, 3);
  const std::string limit = DeviationText(check.tolerance) + " %";
  // The stored numbers are compared, not their rounded texts, and a deviation equal to the
  // tolerance still passes.
  return {head + "größte Abweichung " + DeviationText(rc->deviation) + " %",
          rc->deviation <= check.tolerance
              ? where + "; Grenze " + limit
              : where + "; über der Grenze " + limit + ": Kontrolle nicht bestanden"};
}

std::vector<DerivationSection> BuildDerivation(const ReportInput& input) {
  const CalculationResults& r = input.results;
  const VerificationResult& vr = r.verification;
  std::vector<DerivationSection> sections;
  sections.push_back(Allowables(input));
  sections.push_back(EarthPressures(input));

  const auto springline = [](const LoadCaseResult& result) {
    return std::string(result.mUIsMin ? "min-M-U" : "max-M-U");
  };
  // Every load case that has its section forces and its verification, in the table's order.
  for (const LoadCaseRow& row : kLoadCases) {
    // Both are needed: the forces supply the formulas' numbers and the verification their results.
    // A case lacking either is skipped without a remark.
    const std::optional<SectionForceSet> set = CaseForces(r, row.id);
    const CaseVerification* verification = vr.cases.Get(row.id);
    if (!set || !verification) continue;
    const LoadCaseResult* operating = r.operating.Get(row.id);
    // An operating case names its springline moment by whether the minimum or the maximum was
    // kept; the remaining cases take the label from the table.
    const std::string mU = operating ? springline(*operating) : std::string(row.springlineMoment);
    sections.push_back(CaseSection(input, {&row, *set, verification, mU}));
    if (vr.ringCheck && operating) {
      // The notes go to sections.back(), so this must directly follow the push of the case's own
      // section.
      for (std::string& line : RingCheckLines(*vr.ringCheck, row.id))
        sections.back().notes.push_back(std::move(line));
    }
  }
  // A second pass over the table, so that the ring solutions follow after the stress sections of
  // the load cases instead of between them. A case without a trace gets no such section.
  for (const LoadCaseRow& row : kLoadCases) {
    const LoadCaseResult* operating = r.operating.Get(row.id);
    const RingTrace* trace = r.ringTraces.Get(row.id);
    if (operating && trace) sections.push_back(RingSection(input, row, *operating, *trace));
  }
  if (vr.buckling) sections.push_back(Buckling(input, *vr.buckling));
  if (r.uplift) sections.push_back(Uplift(input, *r.uplift));
  return sections;
}

}  // namespace mulvorak
