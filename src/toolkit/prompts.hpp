// The input checks on screen: a failing check saves the area of its message (row, column 11,
// 70 wide, or row 21 column 18 for the file choice), writes the message in the current
// colours, sets the error flag and the start field; a passing check restores the newest saved
// area. The decisions themselves are in data/checks.hpp.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/screen.hpp"

namespace mulvorak {

// Start field on failure: message row - 10.
void CheckLimit(Screen& screen, float value, int mode, float limit, int row, int& errorFlag,
                std::string_view text1, std::string_view text2, int& startField);
void CheckLimitAtField(Screen& screen, float value, int mode, float limit, int row, int field,
                       int& errorFlag, std::string_view text1, std::string_view text2,
                       int& startField);
void CheckLimitShowValue(Screen& screen, float value, int mode, float limit, int row, int field,
                         int& errorFlag, std::string_view text1, std::string_view text2,
                         int& startField);
void CheckLimitShowLimit(Screen& screen, float value, int mode, float limit, int row, int field,
                         int& errorFlag, std::string_view text1, std::string_view text2,
                         int& startField);
// texts[field - 1] is the answer field; "j"/"n" are raised in place; answer 1 for "J", 0 for "N".
void CheckYesNo(Screen& screen, std::vector<std::string>& texts, int field, int row,
                int& errorFlag, int& answer, int& startField);
// Mode 0: a file must be given; mode 1: only one file. Fields 4 and 5 of the start mask.
void CheckFileChoice(Screen& screen, int mode, const std::vector<std::string>& texts,
                     std::string_view blankName, int& errorFlag, std::string_view message,
                     int& startField);

}  // namespace mulvorak
