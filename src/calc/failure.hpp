// A computation that cannot go on: which validity check failed and with which numbers. The
// words and the place the user sees it (mask W-1) are made above the computation.
#pragma once

#include <utility>
#include <variant>

namespace mulvorak {

enum class FailureKind {
  Beta,            // beta > 50000: value beta, limit 50000
  Alpha,           // alpha > alpha-grenz: value alpha, limit alpha-grenz
  Discriminant,    // alpha^2 - 4 beta >= 0: value the discriminant
  NoConvergence,   // an iteration reached its step bound: value the alpha of the last step
  DivisionByZero,  // a zero divisor, an overflow or a value beyond the float range
};

struct CalcFailure {
  FailureKind kind = FailureKind::Beta;
  float value = 0;
  float limit = 0;
  bool operator==(const CalcFailure&) const = default;
};

inline CalcFailure DivisionByZeroFailure() { return {FailureKind::DivisionByZero, 0, 0}; }
inline CalcFailure NoConvergenceFailure(float alpha) {
  return {FailureKind::NoConvergence, alpha, 0};
}

// What one checked stage of the computation leaves: its results or its failure, never both
// (as std::expected will hold them). has_value() and value() for the results, error() for
// the failure.
template <class Result>
class StageOutcome {
 public:
  StageOutcome(Result result) : outcome_(std::move(result)) {}  // a stage that passed
  StageOutcome(CalcFailure failure) : outcome_(failure) {}      // a stage that failed

  bool has_value() const { return outcome_.index() == 0; }
  explicit operator bool() const { return has_value(); }
  // The results; only of a stage that passed.
  const Result& value() const& { return std::get<Result>(outcome_); }
  Result&& value() && { return std::get<Result>(std::move(outcome_)); }
  const Result& operator*() const& { return value(); }
  const Result* operator->() const { return &value(); }
  // The failure; only of a stage that failed.
  const CalcFailure& error() const { return std::get<CalcFailure>(outcome_); }

 private:
  std::variant<Result, CalcFailure> outcome_;
};

}  // namespace mulvorak
