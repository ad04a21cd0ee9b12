// Where and in which words the user learns that the computation failed: on mask W-1, from
// column 11 of the row of the field the failure concerns, in code page 437. The dialogue,
// the batch report on standard error and the JSON error object all take these words.
#pragma once

#include <string>
#include <string_view>

#include "calc/failure.hpp"

namespace mulvorak {

struct FailureNotice {
  int row = 0;             // W-1 row: 13 (r-I) for the geometry, 14 (t-I) for the wall
  int field = 0;           // the W-1 field on that row (row - 10)
  std::string_view label;  // its parameter label
  std::string message;     // with its framing blanks, as the mask writes it
};

FailureNotice NoticeOf(const CalcFailure& failure);

}  // namespace mulvorak
