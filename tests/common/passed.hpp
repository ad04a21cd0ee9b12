// The result of a checked stage that the test expects to pass; a failure fails the test.
#pragma once

#include <gtest/gtest.h>

#include "calc/failure.hpp"

namespace mulvorak::testing {

template <class Result>
Result Passed(const StageOutcome<Result>& outcome) {
  EXPECT_FALSE(outcome.failure.has_value()) << "the stage failed";
  return outcome.result;
}

}  // namespace mulvorak::testing
