#include "study/input_chain.hpp"

#include <string>
#include <variant>

#include "data/parameter_table.hpp"
#include "study/staged_run.hpp"

namespace mulvorak {

InputChainResult RunInputChain(const LineArray& lines, LoadCaseExecutor& executor) {
  InputChainResult run;
  run.maskFailure = ConfirmAllMasks(lines, run.values);
  if (run.maskFailure) return run;
  CalculationOutcome outcome = RunCalculation(run.values, executor);
  if (const CalcFailure* failure = std::get_if<CalcFailure>(&outcome)) {
    run.calcFailure = *failure;
  } else {
    run.results = std::get<CalculationResults>(std::move(outcome));
  }
  return run;
}

void SetInputField(LineArray& lines, std::string_view label, std::string_view text) {
  lines[FindParameter(label).fileLine] = std::string(text);
}

}  // namespace mulvorak
