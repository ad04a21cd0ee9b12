// The decisions of the input checks, without a screen: does an entry fail, and with which
// message. The masks show these messages in a box; the batch mode reports the same words.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace mulvorak {

// Mode 0: the value must not exceed the limit; any other mode: the value must exceed it.
// Single-precision comparison.
bool LimitCheckFails(float value, int mode, float limit);

// The message a failing limit check writes: text 1 and text 2, with the value or the limit in
// free format between them for the ShowValue / ShowLimit members.
std::string LimitMessage(std::string_view text1, std::string_view text2);
std::string LimitMessageWithNumber(std::string_view text1, double number, std::string_view text2);

// The yes/no answer field: "j" becomes "J" and "n" becomes "N" in place; returns 1 for "J",
// 0 for "N", and nothing for any other text (which fails with kYesNoMessage).
std::optional<int> YesNoAnswer(std::string& field);
inline constexpr std::string_view kYesNoMessage = " Eingabe  'j' bzw. 'J'  oder  'n' bzw. 'N' ";

// The start mask's file choice: mode 0 fails when both names are blank, mode 1 when both are
// filled. Names are compared whole with the blank file name.
bool FileChoiceFails(int mode, std::string_view existingName, std::string_view newName,
                     std::string_view blankName);

}  // namespace mulvorak
