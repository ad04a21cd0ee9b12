// The limits of the method, shown with numbers in the verification manual: for the worked
// example's tank and a few typical variants of it (soft and stiff soil, E-S 5.5 and 30; cover
// 1 m and D, the deep cover with a wall of t-I 12 mm that the method accepts), the ratios
// Windels / FE of normal operation from the continuum comparison.
#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "data/data_file.hpp"
#include "study/fe_comparison.hpp"

namespace mulvorak {

struct MethodLimitTank {
  std::string label;  // "Rechenbeispiel", "E-S 30, h-F 1000"
  float eS = 0, hF = 0;
  FeCaseComparison normal;  // normal operation, Windels beside FE
  int elements = 0;
  std::string failure;  // the method's calculation does not pass for this tank (why)
};

struct MethodLimits {
  std::string solver;
  std::vector<MethodLimitTank> tanks;
  std::string missing;  // why nothing was computed (no solver, a failed run), else empty
};

// The example's lines varied in E-S (typed) and h-F; the first tank is the example itself.
MethodLimits ComputeMethodLimits(const LineArray& example, const std::optional<FeSolver>& solve,
                                 const std::string& solverName);

// The shipped deck beside the cases: the example's continuum of normal operation on the
// mesh h, as `mulvorak --fe` solves it (verification/FE-BEISPIEL.inp).
inline constexpr const char* kShippedDeckName = "FE-BEISPIEL.inp";
std::optional<std::string> ExampleContinuumDeck(const LineArray& example);

}  // namespace mulvorak
