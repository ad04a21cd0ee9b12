// The input data file: 200 lines, each one text value between double quotes, ended by CR LF,
// in code page 437. This module turns the file's bytes into the line array and back; reading
// and writing the file itself is the platform's business.
#pragma once

#include <array>
#include <cstddef>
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
// value read keep their contents. Returns the number of values read: 0 for an empty file,
// which the caller reports as a failure (the file holds no input).
// One value: leading blanks are skipped; a value that starts with a double quote runs to the
// next quote (or to the end of the line when the closing quote is missing) and the rest of
// its line is skipped; any other value runs to the next comma or the end of the line, without
// its trailing blanks, and text after a comma is the next value. CR LF, LF alone and CR alone
// all end a line; a last line without a line end is read. Every other byte (NUL and 128-255
// included) is kept as it is.
int ReadDataFile(std::string_view bytes, LineArray& lines);
// The fatal-error code the shell reports for a file that holds no value at all (reading
// past the end of the file).
inline constexpr int kEmptyDataFileCode = 62;

// The 200 lines as the file holds them: each value in double quotes, CR LF after each. The
// format has no escape, so a double quote in a text is written as an apostrophe and a CR or
// LF as a blank; every other text reads back exactly as it was.
std::string WriteDataFile(const LineArray& lines);

}  // namespace mulvorak
