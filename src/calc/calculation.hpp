// The entry points of the computation: pure functions from the working values to results.
// Nothing here keeps state between calls, draws, reads a key or touches a file.
#pragma once

#include <optional>
#include <variant>

#include "calc/results.hpp"
#include "data/working_values.hpp"

namespace mulvorak {

// Derived quantities and earth pressures (no check).
Pressures ComputePressures(const WorkingValues& in);
PressureEquations PressureEquationNumbers(const WorkingValues& in);

// One operating load case with case pressure pI: pressures, the beta check, the alpha
// iterations and the springline search. Either the results or the failure.
struct LoadCaseOutcome {
  std::optional<CalcFailure> failure;
  LoadCaseResult result;
};
LoadCaseOutcome ComputeLoadCase(const WorkingValues& in, float pI);

AssemblyResult ComputeAssembly(const WorkingValues& in);
// Allowable stresses and section values, with the longitudinal values of settlement.
AllowableResult ComputeAllowable(const WorkingValues& in);
LongitudinalResult ComputeLongitudinal(const WorkingValues& in);
ComparisonStresses CompareWithSettlement(const WorkingValues& in, float sigmaML, float sMF,
                                         float sMS, float sFPlus, float sFMinus, float sSPlus,
                                         float sSMinus);
VerificationResult ComputeVerification(const WorkingValues& in, const LoadCaseResult& nb,
                                       const LoadCaseResult* db, const LoadCaseResult* wd,
                                       const AssemblyResult& assembly,
                                       const AllowableResult& allowable,
                                       const LongitudinalResult& longitudinal);
BucklingResult ComputeBuckling(const WorkingValues& in, float sigmaML);

// The whole sequence: NB, DB (p-B != 0), WD (p-P != 0), assembly, allowable stresses,
// longitudinal bending, verification and buckling.
using CalculationOutcome = std::variant<CalculationResults, CalcFailure>;
CalculationOutcome RunCalculation(const WorkingValues& in);

}  // namespace mulvorak
