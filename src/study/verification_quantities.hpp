// The quantities a verification case can name, by the labels of the result screens and the
// report: "p-EG", "alpha-grenz", "zul-Sigma-mb-B", "alpha-NB-mb", and the section forces of a
// load case with its code before the label ("NB M-F", "DB zugeh-N-U", "EZ max-M-U").
#pragma once

#include <optional>
#include <string_view>

#include "calc/results.hpp"
#include "data/working_values.hpp"

namespace mulvorak {

bool IsKnownQuantity(std::string_view label);

// The unit the screens give the quantity ("N/mm²", "" for a pure number).
std::string_view QuantityUnit(std::string_view label);

// The value of the quantity in a finished calculation; nothing when the calculation did not
// compute it (a load case, a sand-bed test or a settlement the tank does not have, or
// "min-M-U" where the maximum governs).
std::optional<double> QuantityValue(std::string_view label, const WorkingValues& in,
                                    const CalculationResults& results);

}  // namespace mulvorak
