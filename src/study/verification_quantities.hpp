// The output fields of a calculation, one row each: the label of the result screens and the
// report ("p-EG", "alpha-grenz", "zul-Sigma-mb-B", "alpha-NB-mb", and the section forces of a
// load case with its code before the label: "NB M-F", "DB zugeh-N-U", "EZ max-M-U"), its unit
// and picture, the stage and load case it belongs to, its member in JSON and the accessor into
// the working values and results. The verification cases name the fields by label; JSON
// writes its result sections from the table, and a listing of one calculation can.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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
