/*
 * Decides whether single input entries fail, keeping no state; only YesNoAnswer changes its
 * argument.
 */
#include "data/checks.hpp"

namespace mulvorak {

bool LimitCheckFails(float value, int mode, float limit) {
  // Equality separates the modes: 5 against limit 5 passes in mode 0 and fails in any other.
  return mode == 0 ? value > limit : value <= limit;
}

std::optional<int> YesNoAnswer(std::string& field) {
  if (field == "j") field = "J";
  if (field == "n") field = "N";
  if (field == "J") return 1;
  if (field == "N") return 0;
  return std::nullopt;
}

bool FileChoiceFails(int mode, std::string_view existingName, std::string_view newName,
                     std::string_view blankName) {
  bool existingBlank = existingName == blankName;
  bool newBlank = newName == blankName;
  return mode == 0 ? (existingBlank && newBlank) : (!existingBlank && !newBlank);
}

}  // namespace mulvorak
