// The codes of the operating load cases, joined once from the table.
#include "data/load_cases.hpp"

#include <string>

namespace mulvorak {

std::string_view OperatingCaseCodes() {
  static const std::string codes = [] {
    std::string s;
    for (const LoadCaseRow& row : kLoadCases) {
      if (!row.operating) continue;
      if (!s.empty()) s += ", ";
      s += row.code;
    }
    return s;
  }();
  return codes;
}

}  // namespace mulvorak
