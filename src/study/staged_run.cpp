#include "study/staged_run.hpp"

#include <utility>

#include "calc/allowable.hpp"
#include "calc/assembly.hpp"
#include "calc/calculation.hpp"
#include "calc/load_case.hpp"
#include "calc/longitudinal.hpp"
#include "calc/verification.hpp"

namespace mulvorak {

StagedRun::StagedRun(const WorkingValues& in, LoadCaseExecutor& executor)
    : in_(in), executor_(executor) {}

StagedRun::~StagedRun() { WaitForLoadCases(); }

void StagedRun::WaitForLoadCases() {
  if (pressureless_.valid()) pressureless_.wait();
  if (recurringTest_.valid()) recurringTest_.wait();
}

void StagedRun::StartLoadCases() {
  const WorkingValues& in = in_;
  if (HasPressurelessCase(in)) {
    pressureless_ = executor_.Start([&in] { return ComputeLoadCase(in, 0.0f); });
  }
  if (HasRecurringTestCase(in)) {
    recurringTest_ = executor_.Start([&in] { return ComputeLoadCase(in, in.pP); });
  }
}

Stage StagedRun::After(Stage stage) const {
  switch (stage) {
    case Stage::kNormalOperation:
      if (HasPressurelessCase(in_)) return Stage::kPressurelessOperation;
      [[fallthrough]];
    case Stage::kPressurelessOperation:
      if (HasRecurringTestCase(in_)) return Stage::kRecurringPressureTest;
      return Stage::kAssembly;
    case Stage::kRecurringPressureTest: return Stage::kAssembly;
    case Stage::kAssembly: return Stage::kAllowable;
    case Stage::kAllowable: return Stage::kLongitudinal;
    case Stage::kLongitudinal: return Stage::kVerification;
    case Stage::kVerification:
    case Stage::kDone: break;
  }
  return Stage::kDone;
}

namespace {

// The result of a stage into `into`, or its failure.
template <class Result>
std::optional<CalcFailure> Take(StageOutcome<Result>&& outcome, Result& into) {
  if (!outcome) return outcome.error();
  into = std::move(outcome).value();
  return std::nullopt;
}

// The same for a stage that not every tank has.
template <class Result>
std::optional<CalcFailure> Take(StageOutcome<Result>&& outcome, std::optional<Result>& into) {
  if (!outcome) return outcome.error();
  into = std::move(outcome).value();
  return std::nullopt;
}

}  // namespace

std::optional<CalcFailure> StagedRun::Advance() {
  CalculationResults& r = results_;
  std::optional<CalcFailure> failure;
  switch (next_) {
    case Stage::kNormalOperation: {
      StartLoadCases();
      try {
        failure = Take(ComputeLoadCase(in_, in_.pB), r.nb);
      } catch (...) {
        WaitForLoadCases();
        throw;
      }
      break;
    }
    case Stage::kPressurelessOperation: failure = Take(pressureless_.get(), r.db); break;
    case Stage::kRecurringPressureTest: failure = Take(recurringTest_.get(), r.wd); break;
    case Stage::kAssembly: failure = Take(ComputeAssembly(in_), r.assembly); break;
    case Stage::kAllowable: failure = Take(ComputeAllowable(in_), r.allowable); break;
    case Stage::kLongitudinal: failure = Take(ComputeLongitudinal(in_), r.longitudinal); break;
    case Stage::kVerification:
      failure = Take(ComputeVerification(in_, r.nb, r.db ? &*r.db : nullptr,
                                         r.wd ? &*r.wd : nullptr, r.assembly, r.allowable,
                                         r.longitudinal),
                     r.verification);
      break;
    case Stage::kDone: break;
  }
  if (failure) {
    failure_ = failure;
  } else {
    next_ = After(next_);
  }
  return failure;
}

void StagedRun::Rewind(Stage stage) {
  failure_.reset();
  if (stage <= Stage::kRecurringPressureTest) {
    WaitForLoadCases();
    pressureless_ = {};
    recurringTest_ = {};
    results_ = CalculationResults{};
    stage = Stage::kNormalOperation;
  }
  next_ = stage;
}

CalculationOutcome RunCalculation(const WorkingValues& in, LoadCaseExecutor& executor) {
  StagedRun run(in, executor);
  while (run.Next() != Stage::kDone) {
    if (const std::optional<CalcFailure> failure = run.Advance()) return *failure;
  }
  return std::move(run.Results());
}

}  // namespace mulvorak
