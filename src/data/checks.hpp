// The decisions of the input checks, without a screen or words: does an entry fail. Which
// message a failure shows is the confirmation's (data/mask_checks), its words are made above.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace mulvorak {

// Mode 0: the value must not exceed the limit; any other mode: the value must exceed it.
// Single-precision comparison.
bool LimitCheckFails(float value, int mode, float limit);

// The yes/no answer field: "j" becomes "J" and "n" becomes "N" in place; returns 1 for "J",
// 0 for "N", and nothing for any other text (which fails with the yes/no message).
std::optional<int> YesNoAnswer(std::string& field);

// The start mask's file choice: mode 0 fails when both names are blank, mode 1 when both are
// filled. Names are compared whole with the blank file name.
bool FileChoiceFails(int mode, std::string_view existingName, std::string_view newName,
                     std::string_view blankName);

}  // namespace mulvorak
