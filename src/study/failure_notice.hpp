// Where and in which words the user learns that a mask check or the computation failed: the
// mask and field the failure concerns, its row and the message in code page 437 (a
// computation's failure on mask W-1). The masks, the batch report on standard error, the
// JSON error object and the web front end all take these words.
#pragma once

#include <string>
#include <string_view>

#include "calc/failure.hpp"
#include "data/mask_checks.hpp"

namespace mulvorak {

struct FailureNotice {
  std::string_view screen;  // the mask: "W-1", "W-2" or "W-3"
  int group = 1;            // W-3: the field group 1 to 5; W-1 and W-2 have one group
  int row = 0;              // the mask row; W-1 13 (r-I) for the geometry, 14 (t-I) for the wall
  int field = 0;            // the field on that row within its group (on W-1: row - 10)
  std::string_view label;   // its parameter label
  std::string message;      // from the message catalogue, with the mask's framing blanks
};

FailureNotice NoticeOf(const CalcFailure& failure);
FailureNotice NoticeOf(const MaskFailure& failure);

}  // namespace mulvorak
