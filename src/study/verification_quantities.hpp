// The output fields of a calculation, one row each (label, unit, the stage it belongs to, the
// accessor into the working values and results), by the labels of the result screens and the
// report: "p-EG", "alpha-grenz", "zul-Sigma-mb-B", "alpha-NB-mb", and the section forces of a
// load case with its code before the label ("NB M-F", "DB zugeh-N-U", "EZ max-M-U"). The
// verification cases name them; JSON writes its flat sections from them.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calc/results.hpp"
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
};

// The value of an output in a finished calculation; nothing where it is not computed.
using OutputAccessor =
    std::function<std::optional<double>(const WorkingValues&, const CalculationResults&)>;

struct OutputField {
  std::string label;
  std::string_view unit;  // as the screens give it ("N/mm²", "" for a pure number)
  OutputAccessor value;
  OutputStage stage = OutputStage::kIntermediate;
};

// Every output field in the order of the screens.
const std::vector<OutputField>& OutputFields();

bool IsKnownQuantity(std::string_view label);

// The unit the screens give the quantity ("N/mm²", "" for a pure number).
std::string_view QuantityUnit(std::string_view label);

// The value of the quantity in a finished calculation; nothing when the calculation did not
// compute it (a load case, a sand-bed test or a settlement the tank does not have, or
// "min-M-U" where the maximum governs).
std::optional<double> QuantityValue(std::string_view label, const WorkingValues& in,
                                    const CalculationResults& results);

}  // namespace mulvorak
