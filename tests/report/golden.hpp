// Golden files of whole report streams: the expected bytes live beside the tests, a mismatch
// prints the differing lines readably (code page 437 as UTF-8, CR LF and form feeds made
// visible), and MULVORAK_UPDATE_GOLDEN=1 rewrites the file from the actual bytes.
#pragma once

#include <filesystem>
#include <string>

namespace mulvorak::testing {

std::filesystem::path GoldenPath(const std::string& name);

// Compares `actual` with the golden file `name` (under tests/report/golden/).
void ExpectMatchesGolden(const std::string& actual, const std::string& name);

// The line-by-line difference of two printer streams, empty when they are equal.
std::string DescribeDifference(const std::string& expected, const std::string& actual);

}  // namespace mulvorak::testing
