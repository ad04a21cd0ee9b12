// The input data file: 200 lines, each one text value between double quotes, ended by CR LF,
// in code page 437. This module turns the file's bytes into the line array and back; reading
// and writing the file itself is the platform's business.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace mulvorak {

constexpr int kDataLines = 200;

// Lines 1 to 200 of an input data file.
class LineArray {
 public:
  std::string& operator[](int n) { return lines_.at(static_cast<std::size_t>(n - 1)); }
  const std::string& operator[](int n) const { return lines_.at(static_cast<std::size_t>(n - 1)); }
  bool operator==(const LineArray&) const = default;

 private:
  std::array<std::string, kDataLines> lines_{};
};

// Reads up to 200 values from the file's bytes into lines 1, 2, ...; lines after the last
// value read keep their contents. Returns the number of values read (0 for an empty file).
int ReadDataFile(std::string_view bytes, LineArray& lines);

// The 200 lines as the file holds them: each value in double quotes, CR LF after each.
std::string WriteDataFile(const LineArray& lines);

}  // namespace mulvorak
