// The start mask's file-choice check on screen: a failing check saves the area of its message
// (row 21, column 18, 46 wide), writes the message in the current colours, sets the error
// flag and the start field; a passing check restores the newest saved area. The decision
// itself is in data/checks.hpp; the masks W-1 to W-3 show the outcomes of data/mask_checks.hpp.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/screen.hpp"

namespace mulvorak {

// Mode 0: a file must be given; mode 1: only one file. Fields 4 and 5 of the start mask.
void CheckFileChoice(Screen& screen, int mode, const std::vector<std::string>& texts,
                     std::string_view blankName, int& errorFlag, std::string_view message,
                     int& startField);

}  // namespace mulvorak
