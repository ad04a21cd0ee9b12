#include "study/staged_run.hpp"

#include <utility>

#include "calc/allowable.hpp"
#include "calc/assembly.hpp"
#include "calc/load_case.hpp"
#include "calc/longitudinal.hpp"
#include "calc/ring_check.hpp"
#include "calc/ring_trace.hpp"
#include "calc/uplift.hpp"
#include "calc/verification.hpp"

namespace mulvorak {

StagedRun::StagedRun(const WorkingValues& in, LoadCaseExecutor& executor)
    : in_(in), executor_(executor) {
  FirstOperatingCase();
}

StagedRun::~StagedRun() { WaitForLoadCases(); }

void StagedRun::WaitForLoadCases() {
  for (std::future<LoadCaseOutcome>& f : later_)
    if (f.valid()) f.wait();
}

void StagedRun::FirstOperatingCase() {
  // The uplift needs nothing of the ring: it stands beside every later stage, passed or not.
  results_.uplift = ComputeUplift(in_);
  next_ = Stage::kOperatingCase;
  started_ = false;
  NextOperatingCase(0);
}

// The first operating case of the table from row `from` on that the tank has, or the
// assembly states after the last.
void StagedRun::NextOperatingCase(std::size_t from) {
  for (caseRow_ = from; caseRow_ < kLoadCases.size(); ++caseRow_) {
    const LoadCaseRow& row = kLoadCases[caseRow_];
    if (row.operating && row.computed(in_)) return;
  }
  caseRow_ = 0;
  next_ = Stage::kAssembly;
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
    case Stage::kOperatingCase: {
      const LoadCaseRow& row = kLoadCases[caseRow_];
      if (started_) {
        failure = Take(later_[caseRow_].get(), r.operating[row.id]);
        break;
      }
      // The first case is computed here, those after it are handed to the executor.
      started_ = true;
      for (std::size_t k = caseRow_ + 1; k < kLoadCases.size(); ++k) {
        const LoadCaseRow& after = kLoadCases[k];
        if (!after.operating || !after.computed(in_)) continue;
        const WorkingValues& in = in_;
        const float pI = after.pressure(in);
        later_[k] = executor_.Start([&in, pI] { return ComputeLoadCase(in, pI); });
      }
      try {
        failure = Take(ComputeLoadCase(in_, row.pressure(in_)), r.operating[row.id]);
      } catch (...) {
        WaitForLoadCases();
        throw;
      }
      break;
    }
    case Stage::kAssembly: failure = Take(ComputeAssembly(in_), r.assembly); break;
    case Stage::kAllowable: failure = Take(ComputeAllowable(in_), r.allowable); break;
    case Stage::kLongitudinal: failure = Take(ComputeLongitudinal(in_), r.longitudinal); break;
    case Stage::kVerification:
      failure = Take(ComputeVerification(in_, r.operating, r.assembly, r.allowable, r.longitudinal),
                     r.verification);
      // The second solution of the ring checks each operating case's closed form.
      if (!failure && in_.ringCheck)
        r.verification.ringCheck = CheckTankRing(r.operating, in_.originalCurvature
                                                                  ? Curvature::kOriginal
                                                                  : Curvature::kTrue);
      break;
    case Stage::kDone: break;
  }
  if (failure) {
    failure_ = failure;
    return failure;
  }
  // The ring solution at the governing points, for the derivation.
  if (next_ == Stage::kOperatingCase) {
    const LoadCase id = kLoadCases[caseRow_].id;
    if (const LoadCaseResult* c = r.operating.Get(id)) {
      if (auto trace = TraceRingSolution(in_, *c)) r.ringTraces[id] = *trace;
    }
  }
  switch (next_) {
    case Stage::kOperatingCase: NextOperatingCase(caseRow_ + 1); break;
    case Stage::kAssembly: next_ = Stage::kAllowable; break;
    case Stage::kAllowable: next_ = Stage::kLongitudinal; break;
    case Stage::kLongitudinal: next_ = Stage::kVerification; break;
    case Stage::kVerification:
    case Stage::kDone: next_ = Stage::kDone; break;
  }
  return std::nullopt;
}

void StagedRun::Rewind(Stage stage) {
  failure_.reset();
  if (stage == Stage::kOperatingCase) {
    WaitForLoadCases();
    later_ = {};
    results_ = CalculationResults{};
    FirstOperatingCase();
    return;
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
