/*
 * Takes a file's lines through the mask checks into working values and then through the stages,
 * stopping at the first failure. Each run builds its own values and stages, so runs share nothing.
 */
#include "study/input_chain.hpp"

#include <optional>
#include <string>
#include <utility>
#include <variant>

#include "data/parameter_table.hpp"
#include "study/staged_run.hpp"

namespace mulvorak {

InputChainResult RunInputChain(const LineArray& lines, ChainOptions options) {
  InputChainResult run;
  // Set before the masks and the stages, since both are handed these values.
  run.values.originalCurvature = options.originalCurvature;
  run.values.ringCheck = options.ringCheck;
  if (std::optional<MaskFailure> failure = ConfirmAllMasks(lines, run.values)) {
    run.outcome = *failure;
    return run;
  }
  StagedRun stages(run.values);
  while (stages.Next() != Stage::kDone) {
    if (const std::optional<CalcFailure> failure = stages.Advance()) {
      run.uplift = stages.Results().uplift;
      run.outcome = *failure;
      return run;
    }
  }
  // Copied out before the next line moves the results away.
  run.uplift = stages.Results().uplift;
  run.outcome = std::move(stages.Results());
  return run;
}

void SetInputField(LineArray& lines, std::string_view label, std::string_view text) {
  lines[FindParameter(label).fileLine] = std::string(text);
}

}  // namespace mulvorak
