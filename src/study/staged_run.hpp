// The one run of the stages of a tank calculation, in the order the result screens show
// them: the operating load cases (each operating row of the load-case table whose rule
// computes it, in the table's order), the assembly states, the allowable stresses,
// longitudinal bending and the verification with buckling; the uplift of the empty tank,
// which needs no ring result, is in the results from the start. Every front end goes through it:
// the batch mode and the studies run it through (RunCalculation, RunInputChain), the
// dialogue a stage at a time with its screens between them.
//
//   StagedRun run(values);
//   while (run.Next() != Stage::kDone) {
//     if (const auto failure = run.Advance()) ... the run ends with it ...
//     ... run.Results() holds every stage passed so far ...
//   }
//
// The operating load cases are all computed with the first of them, their springline
// searches side by side on the caller's thread; each reports in turn, so a failure of an
// earlier case in the table counts before those of later ones.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <variant>

#include "calc/failure.hpp"
#include "calc/load_case.hpp"
#include "calc/results.hpp"
#include "data/load_cases.hpp"
#include "data/working_values.hpp"

namespace mulvorak {

// In the order of the run: a stage compares less than those after it.
enum class Stage {
  kOperatingCase,  // one operating load case: NextCase() says which
  kAssembly,
  kAllowable,
  kLongitudinal,
  kVerification,
  kDone,  // every stage passed
};

class StagedRun {
 public:
  // `in` must stay while the run does.
  explicit StagedRun(const WorkingValues& in);
  StagedRun(const StagedRun&) = delete;
  StagedRun& operator=(const StagedRun&) = delete;

  // The stage Advance computes next (kDone once all have passed; after a failure, the
  // stage that failed).
  Stage Next() const { return next_; }
  // The operating load case Advance computes next, while Next() is kOperatingCase.
  LoadCase NextCase() const { return kLoadCases[caseRow_].id; }
  // Computes the next stage: nothing when it passed (its results are then in Results()), or
  // its failure, which ends the run. Not to be called at kDone or after a failure.
  std::optional<CalcFailure> Advance();
  // The failure that ended the run, if one did.
  const std::optional<CalcFailure>& Failure() const { return failure_; }
  // The results of the stages passed so far; those of later stages are default values.
  const CalculationResults& Results() const { return results_; }
  CalculationResults& Results() { return results_; }

  // Back to a stage passed already (an operating case: back to the first of them): it and
  // every later stage are computed again by the next calls of Advance.
  void Rewind(Stage stage);

 private:
  void FirstOperatingCase();
  void NextOperatingCase(std::size_t from);

  const WorkingValues& in_;
  Stage next_ = Stage::kOperatingCase;
  std::size_t caseRow_ = 0;  // the row of kLoadCases of the next operating case
  bool started_ = false;     // the operating cases are computed (in cases_)
  std::optional<CalcFailure> failure_;
  CalculationResults results_;
  std::array<std::optional<LoadCaseOutcome>, kLoadCaseCount> cases_;  // by row of kLoadCases
};

// Every stage in turn; the first failing stage ends it with its failure.
using CalculationOutcome = std::variant<CalculationResults, CalcFailure>;
CalculationOutcome RunCalculation(const WorkingValues& in);

}  // namespace mulvorak
