// Checked stores of formula results: a value evaluated in double is rounded to float once,
// and a division by zero, an overflow or a NaN is noted instead of reaching a screen. The
// computation asks the guard after each step and then fails with DivisionByZeroFailure().
#pragma once

#include <cmath>
#include <initializer_list>
#include <limits>
#include <utility>

#include "calc/failure.hpp"

namespace mulvorak {

class FiniteGuard {
 public:
  // The float of v; notes a failure when v is not finite or too large for a float.
  float Store(double v) {
    if (!(std::fabs(v) <= static_cast<double>(std::numeric_limits<float>::max()))) {
      failed_ = true;
      return 0.0f;
    }
    return static_cast<float>(v);
  }
  // n / d in double; notes a failure for d = 0 (the quotient is then 0).
  double Quotient(double n, double d) {
    if (d == 0.0) {
      failed_ = true;
      return 0.0;
    }
    return n / d;
  }
  void Fail() { failed_ = true; }
  bool Failed() const { return failed_; }

 private:
  bool failed_ = false;
};

// True when every value is finite (a float read from outside, e.g. a working value).
inline bool AllFinite(std::initializer_list<float> values) {
  for (float v : values) {
    if (!std::isfinite(v)) return false;
  }
  return true;
}

// A stage of the computation run with a guard of its own: the result of body(guard), or the
// division-by-zero failure when the guard noted one.
template <class Body>
auto Guarded(Body&& body) {
  FiniteGuard guard;
  using Result = decltype(body(guard));
  Result result = body(guard);
  if (guard.Failed()) return StageOutcome<Result>(DivisionByZeroFailure());
  return StageOutcome<Result>(std::move(result));
}

}  // namespace mulvorak
