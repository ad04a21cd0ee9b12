// The codes of the operating load cases, joined from the table.
#include "data/load_cases.hpp"

namespace mulvorak {

std::string OperatingCaseCodes(std::string_view separator) {
  std::string codes;
  for (const LoadCaseRow& row : kLoadCases) {
    if (!row.operating) continue;
    if (!codes.empty()) codes += separator;
    codes += row.code;
  }
  return codes;
}

}  // namespace mulvorak
