// The blanks that pad a text to the width of its field or frame a message on the screen,
// taken off for output that has no fields (a title, a message on standard error, JSON).
#pragma once

#include <string_view>

namespace mulvorak {

inline std::string_view WithoutTrailingBlanks(std::string_view text) {
  return text.substr(0, text.find_last_not_of(' ') + 1);  // npos + 1 == 0: all blanks
}

inline std::string_view WithoutLeadingBlanks(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  return first == std::string_view::npos ? std::string_view() : text.substr(first);
}

inline std::string_view WithoutFramingBlanks(std::string_view text) {
  return WithoutTrailingBlanks(WithoutLeadingBlanks(text));
}

}  // namespace mulvorak
