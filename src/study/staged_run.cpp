#include "study/staged_run.hpp"

#include <utility>
#include <vector>

#include "calc/allowable.hpp"
#include "calc/assembly.hpp"
#include "calc/load_case.hpp"
#include "calc/longitudinal.hpp"
#include "calc/ring_check.hpp"
#include "calc/ring_trace.hpp"
#include "calc/uplift.hpp"
#include "calc/verification.hpp"

namespace mulvorak {

StagedRun::StagedRun(const WorkingValues& in) : in_(in) { FirstOperatingCase(); }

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
      if (!started_) {
        // Every operating case of the tank at once: their springline searches side by side.
        started_ = true;
        std::vector<float> pressures;
        std::vector<std::size_t> rows;
        for (std::size_t k = caseRow_; k < kLoadCases.size(); ++k) {
          const LoadCaseRow& row = kLoadCases[k];
          if (!row.operating || !row.computed(in_)) continue;
          rows.push_back(k);
          pressures.push_back(row.pressure(in_));
        }
        std::vector<LoadCaseOutcome> outcomes = ComputeLoadCasesWith(in_, pressures);
        for (std::size_t i = 0; i < rows.size(); ++i) cases_[rows[i]] = std::move(outcomes[i]);
      }
      failure = Take(std::move(*cases_[caseRow_]), r.operating[kLoadCases[caseRow_].id]);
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
    cases_ = {};
    results_ = CalculationResults{};
    FirstOperatingCase();
    return;
  }
  next_ = stage;
}

CalculationOutcome RunCalculation(const WorkingValues& in) {
  StagedRun run(in);
  while (run.Next() != Stage::kDone) {
    if (const std::optional<CalcFailure> failure = run.Advance()) return *failure;
  }
  return std::move(run.Results());
}

}  // namespace mulvorak
