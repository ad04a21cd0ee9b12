/*
 * Runs the mask checks first and the calculation only on values they accepted, so at most one
 * failure is set and results exist only without one.
 */
#include "study/input_chain.hpp"

#include <string>
#include <variant>

#include "calc/calculation.hpp"
#include "data/parameter_table.hpp"

namespace mulvorak {

InputChainResult RunInputChain(const LineArray& lines, LoadCaseThreads threads) {
  InputChainResult run;
  run.maskFailure = ConfirmAllMasks(lines, run.values);
  if (run.maskFailure) return run;
  CalculationOutcome outcome = RunCalculation(run.values, threads);
  if (const CalcFailure* failure = std::get_if<CalcFailure>(&outcome)) {
    run.calcFailure = *failure;
  } else {
    run.results = std::get<CalculationResults>(std::move(outcome));
  }
  return run;
}

void SetInputField(LineArray& lines, std::string_view label, std::string_view text) {
  // Only this one line changes; the text stays unchecked until the chain runs.
  lines[FindParameter(label).fileLine] = std::string(text);
}

}  // namespace mulvorak
