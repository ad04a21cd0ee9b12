/*
 * Stateless verdicts and message texts for the input checks; only the yes/no answer changes what
 * the caller passed in.
 */
#include "data/checks.hpp"

#include "data/number_format.hpp"

namespace mulvorak {

bool LimitCheckFails(float value, int mode, float limit) {
  // Equality passes in mode 0 but fails otherwise: value 0 against limit 0 is accepted in mode 0,
  // rejected in mode 1.
  return mode == 0 ? value > limit : value <= limit;
}

std::string LimitMessage(std::string_view text1, std::string_view text2) {
  return std::string(text1) + std::string(text2);
}

std::string LimitMessageWithNumber(std::string_view text1, double number, std::string_view text2) {
  return std::string(text1) + FreeFormat(number) + std::string(text2);
}

std::optional<int> YesNoAnswer(std::string& field) {
  // Whole-text comparison: "j " with a trailing blank stays unchanged and gives no answer.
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
  // Exactly one filled name passes in every mode.
  return mode == 0 ? (existingBlank && newBlank) : (!existingBlank && !newBlank);
}

}  // namespace mulvorak
