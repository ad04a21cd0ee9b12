// The output fields of a calculation, one row each: the label of the result screens and the
// report ("p-EG", "alpha-grenz", "zul-Sigma-mb-B", "alpha-NB-mb", and the section forces of a
// load case with its code before the label: "NB M-F", "DB zugeh-N-U", "EZ max-M-U"), its unit
// and picture, the stage and load case it belongs to, its member in JSON and the accessor into
// the working values and results. The verification cases name the fields by label; JSON
// writes its result sections from the table, and a listing of one calculation can.
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "calc/pressures.hpp"
#include "calc/results.hpp"
#include "data/load_cases.hpp"
#include "data/working_values.hpp"

namespace mulvorak {

// The stage of the calculation an output comes from, in the order of the stages and screens.
enum class OutputStage {
  kIntermediate,    // Menü W-4
  kOperatingCases,  // W-5 to W-7
  kAssembly,        // W-8
  kAllowable,       // W-9: allowable stresses, section values, deflections
  kLongitudinal,    // W-9: longitudinal bending
  kVerification,    // W10
  kBuckling,        // W10
  kUplift,          // the uplift of the empty tank in ground water ("Auftriebssicherheit")
};

// The value of an output in a finished calculation; nothing where it is not computed.
using OutputAccessor =
    std::function<std::optional<double>(const WorkingValues&, const CalculationResults&)>;

// How JSON writes a field: its number, or the number with what belongs to it.
enum class JsonForm {
  kNumber,   // "M-F": 350.35135
  kWhole,    // "fi-M-U": 39 (whole degrees, counts)
  kKind,     // "M-U": -291.86298, "M-U-kind": "min" (which springline moment governs)
  kLocated,  // "alpha-axial": 2.55, "location": "First"
  kStress,   // "max-Sigma-v-m-nB": {"value": 175.87, "location": "Sohle"}
  kRatio,    // "alpha-NB-m": {"value": 1.12, "stress": 175.87, "location": "Sohle"}
  kOrNull,   // "R-erf-gesamt": null where the section is written but the value not computed
};

// What JSON writes with the value of a field of the forms kKind to kRatio: the governing
// stress of a ratio, and the location (or "min"/"max" of the springline moment).
struct OutputDetail {
  float stress = 0;
  std::string_view text;
};
using OutputDetailAccessor =
    std::function<OutputDetail(const WorkingValues&, const CalculationResults&)>;

struct OutputField {
  // As the screens and the verification cases name it; empty for a field that JSON writes
  // and no screen names (the governing springline moment with its kind, the iteration counts).
  std::string label;
  std::string_view unit;     // as the screens give it ("N/mm²", "" for a pure number)
  std::string_view picture;  // the fixed-point picture of the result screens or the report;
                             // empty: the free format (shown so, in another unit or not at all)
  OutputAccessor value;
  OutputStage stage = OutputStage::kIntermediate;
  std::optional<LoadCase> loadCase =
      {};                // the case of a per-case field, whose object JSON nests it in
  std::string key = {};  // its member in JSON; empty: JSON leaves it out
  JsonForm form = JsonForm::kNumber;
  OutputDetailAccessor detail = {};  // the forms kKind to kRatio, read where the value is computed
  // Where JSON leaves out a value that the calculation keeps but does not form for the tank
  // (p-w-45 without ground water above the springline); null: written wherever computed.
  bool (*formed)(const CalculationResults&) = nullptr;
};

// The fields of no load case, one constexpr row each (the per-case fields are made from the
// load-case table): label, unit, picture, stage, the accessor, JSON's member and form, and
// where a value is not formed. A view names such a row by Field("label"), which does not
// compile for a label that is not in the table.
using FieldValue = std::optional<double> (*)(const WorkingValues&, const CalculationResults&);

// What the result screens write beside a field: the explanation of the text table and the
// equation number (fixed, or chosen by the inputs: the ground-water level, the settlement
// form), and the label, unit (UTF-8) and picture where the screens give the field otherwise
// than the table.
struct ScreenForm {
  int textEntry = 0;  // 0: none
  std::string_view equation = {};
  std::string_view (*equationOf)(const WorkingValues&) = nullptr;
  std::string_view label = {};    // empty: the field's label
  std::string_view unit = {};     // empty: the field's unit
  std::string_view picture = {};  // empty: the field's picture
  double factor = 0;              // shown in bar, the value times the factor; 0: as is
  double divisor = 0;  // shown in a larger unit, the value by the divisor, rounded once; 0: as is
};

struct FlatField {
  std::string_view label;
  std::string_view unit;     // as the screens give it ("N/mm²", "" for a pure number)
  std::string_view picture;  // as OutputField::picture
  OutputStage stage;
  FieldValue value;
  std::string_view key;  // its member in JSON; empty: JSON leaves it out
  ScreenForm screen = {};
  JsonForm form = JsonForm::kNumber;
  OutputDetail (*detail)(const WorkingValues&, const CalculationResults&) = nullptr;
  bool (*formed)(const CalculationResults&) = nullptr;  // as OutputField::formed
};

namespace flat_fields {
using Value = std::optional<double>;
using R = CalculationResults;
using W = WorkingValues;
// The accessors: a member of normal operation's pressures, the allowable stresses, the
// longitudinal bending, the buckling check or the uplift (nothing where it is not computed).
template <float Pressures::*F>
Value Pressure(const W&, const R& r) {
  return r.Normal().pressures.*F;
}
template <float AllowableResult::*F>
Value Allowable(const W&, const R& r) {
  return r.allowable.*F;
}
template <float BucklingResult::*F>
Value Buckling(const W&, const R& r) {
  return r.verification.buckling ? Value((*r.verification.buckling).*F) : Value();
}
template <float UpliftResult::*F>
Value Uplift(const W&, const R& r) {
  return r.uplift ? Value((*r.uplift).*F) : Value();
}
template <float WorkingValues::*F>
Value Input(const W& in, const R&) {
  return in.*F;
}
// The equation of a pressure row, chosen by the ground-water level.
template <const char* PressureEquations::*E>
std::string_view Equation(const W& in) {
  return PressureEquationNumbers(in).*E;
}
// The longitudinal moment of a settlement trough, or of another settlement form.
inline std::string_view MomentEquation(const W& in) { return in.fSetz == 1.0f ? "21" : "24"; }
inline Value Optional(const std::optional<float>& v) { return v ? Value(*v) : Value(); }
// Without ground water above the springline the 45-degree water pressure is not formed.
inline bool WaterAbove45Degrees(const R& r) { return r.Normal().pressures.gwCase != 'A'; }
inline OutputDetail BucklingLocation(const W&, const R& r) {
  return {0, LocationText(r.verification.buckling->loc)};
}

// The pictures of the result screens: pressures, coefficients and lengths, section forces;
// none for the free format.
inline constexpr std::string_view kPressure = "#.######";
inline constexpr std::string_view kCoefficient = "###.####";
inline constexpr std::string_view kForce = "#####.##";
inline constexpr std::string_view kFree = "";

using enum OutputStage;
inline constexpr FlatField kRows[] = {
    // Menü W-4: the derived quantities of normal operation (the same in every load case). The
    // screens show p-a-B and p-a-P in bar; the water pressures p-w-.. are not shown.
    {"p-EG", "N/mm²", kPressure, kIntermediate, Pressure<&Pressures::pEG>, "p-EG"},
    {"p-Erd", "N/mm²", kPressure, kIntermediate, Pressure<&Pressures::pErd>, "p-Erd"},
    {"p-w-F", "N/mm²", kFree, kIntermediate, Pressure<&Pressures::pWF>, "p-w-F"},
    {"p-w-U", "N/mm²", kFree, kIntermediate, Pressure<&Pressures::pWU>, "p-w-U"},
    {.label = "p-w-45",
     .unit = "N/mm²",
     .picture = kFree,
     .stage = kIntermediate,
     .value = Pressure<&Pressures::pW45>,
     .key = "p-w-45",
     .formed = WaterAbove45Degrees},
    {"p-Gw-S",
     "N/mm²",
     kPressure,
     kIntermediate,
     Pressure<&Pressures::pGwS>,
     "p-Gw-S",
     {.textEntry = 101, .equation = "7- 8"}},
    {"p-F",
     "N/mm²",
     kPressure,
     kIntermediate,
     Pressure<&Pressures::pF>,
     "p-F",
     {.textEntry = 96, .equationOf = Equation<&PressureEquations::pF>}},
    {"p-S",
     "N/mm²",
     kPressure,
     kIntermediate,
     Pressure<&Pressures::pS>,
     "p-S",
     {.textEntry = 97, .equationOf = Equation<&PressureEquations::pS>}},
    {"p-U",
     "N/mm²",
     kPressure,
     kIntermediate,
     Pressure<&Pressures::pU>,
     "p-U",
     {.textEntry = 98, .equationOf = Equation<&PressureEquations::pU>}},
    {"p-v",
     "N/mm²",
     kPressure,
     kIntermediate,
     Pressure<&Pressures::pV>,
     "p-v",
     {.textEntry = 99, .equationOf = Equation<&PressureEquations::pV>}},
    {"p-h",
     "N/mm²",
     kPressure,
     kIntermediate,
     Pressure<&Pressures::pH>,
     "p-h",
     {.textEntry = 100, .equationOf = Equation<&PressureEquations::pH>}},
    {"p-t1", "N/mm²", kPressure, kIntermediate, Pressure<&Pressures::pT1>, "p-t1"},
    {"p-r0-FU", "N/mm²", kPressure, kIntermediate, Pressure<&Pressures::pR0FU>, "p-r0-FU"},
    {"p-r1-FU", "N/mm²", kPressure, kIntermediate, Pressure<&Pressures::pR1FU>, "p-r1-FU"},
    {"p-r0-SU", "N/mm²", kPressure, kIntermediate, Pressure<&Pressures::pR0SU>, "p-r0-SU"},
    {"p-r1-SU", "N/mm²", kPressure, kIntermediate, Pressure<&Pressures::pR1SU>, "p-r1-SU"},
    // The crown and springline load, and the bottom load.
    {"p (First/Ulme)", "N/mm²", kCoefficient, kIntermediate, Pressure<&Pressures::pFirstUlme>,
     "p-First/Ulme"},
    {"p (Sohle)", "N/mm²", kCoefficient, kIntermediate, Pressure<&Pressures::pSohle>, "p-Sohle"},
    {"p-a-B",
     "N/mm²",
     kFree,
     kIntermediate,
     Pressure<&Pressures::pAB>,
     "p-a-B",
     {.textEntry = 102, .equation = "64", .unit = " bar", .picture = "##.#####", .factor = 10}},
    {"p-a-P",
     "N/mm²",
     kFree,
     kIntermediate,
     Pressure<&Pressures::pAP>,
     "p-a-P",
     {.textEntry = 104, .equation = "65", .unit = " bar", .picture = "##.#####", .factor = 10}},
    {"I-Tank",
     "mm^4/mm",
     kCoefficient,
     kIntermediate,
     Pressure<&Pressures::iTank>,
     "I-Tank",
     {.textEntry = 92, .equation = " 6"}},
    {"beta",
     "",
     kForce,
     kIntermediate,
     Pressure<&Pressures::beta>,
     "beta",
     {.textEntry = 94, .equation = " 5"}},
    {"alpha-grenz",
     "",
     kCoefficient,
     kIntermediate,
     Pressure<&Pressures::alphaGrenz>,
     "alpha-grenz",
     {.textEntry = 95}},
    // Inputs that mask W-3 may derive, and the effective wall thickness: JSON gives them with
    // the inputs.
    {"lambda-Betr.",
     "",
     kCoefficient,
     kIntermediate,
     Input<&W::lambdaBetr>,
     "",
     {.textEntry = 91, .equation = "40", .label = "lambda-Betrieb"}},
    {"E-S",
     "N/mm²",
     kCoefficient,
     kIntermediate,
     Input<&W::eS>,
     "",
     {.textEntry = 82, .equation = "41"}},
    {"t-eff-I", "mm", "####.###", kIntermediate, Input<&W::tEffI>, ""},

    // Menü W-8: the line loads (the assembly states follow them).
    {"G-T", "N/mm", kFree, kAssembly, [](const W&, const R& r) -> Value { return r.assembly.gT; },
     "G-T"},
    {"G-W", "N/mm", kFree, kAssembly, [](const W&, const R& r) { return Optional(r.assembly.gW); },
     "G-W"},
    {"Q-E", "N/mm", kFree, kAssembly, [](const W&, const R& r) -> Value { return r.assembly.qE; },
     "Q-E"},

    // Menü W-9: allowable stresses, section values, deflections, longitudinal bending.
    {"zul-Sigma-m-B",
     "N/mm²",
     "######.#",
     kAllowable,
     Allowable<&AllowableResult::zulSigmaMB>,
     "zul-Sigma-m-B",
     {.textEntry = 141, .equation = "42"}},
    {"zul-Sigma-mb-B",
     "N/mm²",
     "######.#",
     kAllowable,
     Allowable<&AllowableResult::zulSigmaMbB>,
     "zul-Sigma-mb-B",
     {.textEntry = 142, .equation = "43"}},
    {"zul-Sigma-m-E",
     "N/mm²",
     "######.#",
     kAllowable,
     Allowable<&AllowableResult::zulSigmaME>,
     "zul-Sigma-m-E",
     {.textEntry = 143, .equation = "44"}},
    {"zul-Sigma-mb-E",
     "N/mm²",
     "######.#",
     kAllowable,
     Allowable<&AllowableResult::zulSigmaMbE>,
     "zul-Sigma-mb-E",
     {.textEntry = 144, .equation = "45"}},
    {"zul-Sigma-m-P",
     "N/mm²",
     "######.#",
     kAllowable,
     Allowable<&AllowableResult::zulSigmaMP>,
     "zul-Sigma-m-P",
     {.textEntry = 145, .equation = "46"}},
    {"zul-Sigma-mb-P",
     "N/mm²",
     "######.#",
     kAllowable,
     Allowable<&AllowableResult::zulSigmaMbP>,
     "zul-Sigma-mb-P",
     {.textEntry = 147, .equation = "47"}},
    {"A-Tank",
     "mm²/mm",
     kCoefficient,
     kAllowable,
     Allowable<&AllowableResult::aTank>,
     "A-Tank",
     {.textEntry = 151, .equation = "48"}},
    {"W-Tank",
     "mm³/mm",
     kCoefficient,
     kAllowable,
     Allowable<&AllowableResult::wTank>,
     "W-Tank",
     {.textEntry = 153, .equation = "49"}},
    {"w-F-nB",
     "mm",
     kForce,
     kAllowable,
     [](const W&, const R& r) -> Value { return r.Normal().wF; },
     "w-F-nB",
     {.textEntry = 149, .equation = "10"}},
    {"w-F-dB",
     "mm",
     kForce,
     kAllowable,
     [](const W&, const R& r) {
       const LoadCaseResult* db = r.operating.Get(LoadCase::DB);
       return db ? Value(db->wF) : Value();
     },
     "w-F-dB",
     {.textEntry = 150, .equation = "10"}},
    // The screen shows these in larger units (cm^4, 10³ mm³, 10³ Nmm).
    {"I-L-Tank",
     "mm^4",
     kFree,
     kLongitudinal,
     [](const W&, const R& r) -> Value { return r.longitudinal.iLTank; },
     "I-L-Tank",
     {.textEntry = 154, .equation = "22", .unit = "cm^4", .picture = "########", .divisor = 1e4}},
    {"W-L-Tank",
     "mm³",
     kFree,
     kLongitudinal,
     [](const W&, const R& r) -> Value { return r.longitudinal.wLTank; },
     "W-L-Tank",
     {.textEntry = 156,
      .equation = "56",
      .unit = "10³ mm³",
      .picture = "########",
      .divisor = 1e3}},
    {"max-M-L",
     "Nmm",
     kFree,
     kLongitudinal,
     [](const W&, const R& r) { return Optional(r.longitudinal.maxML); },
     "max-M-L",
     {.textEntry = 158,
      .equationOf = MomentEquation,
      .unit = "10³ Nmm",
      .picture = "#########",
      .divisor = 1e3}},
    {"Sigma-m-L", "N/mm²", "####.###", kLongitudinal,
     [](const W&, const R& r) { return Optional(r.longitudinal.sigmaML); }, "Sigma-m-L"},

    // Menü W10 (after the load cases' verification): the labelled values of the buckling
    // check (the report's pictures), then its unlabelled steps.
    {"Sigma-xS-R-d", "N/mm²", "####.###", kBuckling, Buckling<&BucklingResult::sigmaXSRd>,
     "Sigma-xS-R-d"},
    {"Sigma-x-d", "N/mm²", "####.###", kBuckling, Buckling<&BucklingResult::sigmaXd>, "Sigma-x-d"},
    {.label = "alpha-axial",
     .unit = "",
     .picture = "####.###",
     .stage = kBuckling,
     .value = Buckling<&BucklingResult::alphaAxial>,
     .key = "alpha-axial",
     .screen = {.textEntry = 171, .equation = "(14)"},
     .form = JsonForm::kLocated,
     .detail = BucklingLocation},
    {"C", "", kFree, kBuckling, Buckling<&BucklingResult::c>, "C"},
    {"sigma-i", "N/mm²", kFree, kBuckling, Buckling<&BucklingResult::sigmaI>, "sigma-i"},
    {"lambda", "", kFree, kBuckling, Buckling<&BucklingResult::lambda>, "lambda"},
    {"kappa", "", kFree, kBuckling, Buckling<&BucklingResult::kappa>, "kappa"},
    {"sigma-k", "N/mm²", kFree, kBuckling, Buckling<&BucklingResult::sigmaK>, "sigma-k"},
    {"gamma-M", "", kFree, kBuckling, Buckling<&BucklingResult::gammaM>, "gamma-M"},

    // The uplift of the empty tank, per mm of shell length; R-erf-gesamt with L-A only.
    {"B", "N/mm", kForce, kUplift, Uplift<&UpliftResult::b>, "B"},
    {"G-St", "N/mm", kForce, kUplift, Uplift<&UpliftResult::gSt>, "G-St"},
    {"G-Boden", "N/mm", kForce, kUplift, Uplift<&UpliftResult::gBoden>, "G-Boden"},
    {"G-Beton", "N/mm", kForce, kUplift, Uplift<&UpliftResult::gBeton>, "G-Beton"},
    {"G-stb", "N/mm", kForce, kUplift, Uplift<&UpliftResult::gStb>, "G-stb"},
    {"eta", "", "####.###", kUplift, Uplift<&UpliftResult::eta>, "eta"},
    {"alpha-Auftrieb", "", "####.###", kUplift, Uplift<&UpliftResult::alphaAuftrieb>,
     "alpha-Auftrieb"},
    {"alpha-UPL", "", "####.###", kUplift, Uplift<&UpliftResult::alphaUpl>, "alpha-UPL"},
    {"R-erf", "N/mm", kForce, kUplift, Uplift<&UpliftResult::rErf>, "R-erf"},
    {.label = "R-erf-gesamt",
     .unit = "N",
     .picture = kFree,
     .stage = kUplift,
     .value = [](const W&,
                 const R& r) { return r.uplift ? Optional(r.uplift->rErfGesamt) : Value(); },
     .key = "R-erf-gesamt",
     .form = JsonForm::kOrNull},
};
}  // namespace flat_fields

inline constexpr std::span<const FlatField> kFlatFields = flat_fields::kRows;

// The row of a label, for a view: a label not in the table is no constant expression, so the
// view does not compile.
consteval const FlatField& Field(std::string_view label) {
  for (const FlatField& f : kFlatFields)
    if (f.label == label) return f;
  throw "no field of that label in kFlatFields";
}

// Every output field, by stage in the order of the screens, within a stage and load case in
// the order of JSON's members.
const std::vector<OutputField>& OutputFields();

// The fields of one stage, of one load case or (nothing) of none, in the table's order: one
// section of JSON or a case's object in it.
const std::vector<const OutputField*>& OutputFieldsOf(OutputStage stage,
                                                      std::optional<LoadCase> loadCase);

bool IsKnownQuantity(std::string_view label);

// The unit the screens give the quantity ("N/mm²", "" for a pure number).
std::string_view QuantityUnit(std::string_view label);

// The value of the quantity in a finished calculation; nothing when the calculation did not
// compute it (a load case, a sand-bed test or a settlement the tank does not have, or
// "min-M-U" where the maximum governs).
std::optional<double> QuantityValue(std::string_view label, const WorkingValues& in,
                                    const CalculationResults& results);

}  // namespace mulvorak
