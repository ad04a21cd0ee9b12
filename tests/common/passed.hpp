// The result of a checked stage that the test expects to pass; a failure fails the test.
#pragma once

#include <gtest/gtest.h>

#include "calc/failure.hpp"

namespace mulvorak::testing {

template <class Result>
Result Passed(const StageOutcome<Result>& outcome) {
  if (!outcome) {
    ADD_FAILURE() << "the stage failed, kind " << static_cast<int>(outcome.error().kind);
    return Result{};
  }
  return outcome.value();
}

}  // namespace mulvorak::testing
