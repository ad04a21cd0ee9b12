// A computation that cannot go on: which validity check failed and with which numbers. The
// words and the place the user sees it (mask W-1) are made above the computation.
#pragma once

#include <optional>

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

// What one checked stage of the computation leaves: the results, or the failure (the
// results are then not to be used).
template <class Result>
struct StageOutcome {
  std::optional<CalcFailure> failure;
  Result result{};
};

}  // namespace mulvorak
