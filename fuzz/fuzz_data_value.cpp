// Fuzzes the data-file reader and writer and the numeric reading with arbitrary bytes.
// Invariants: at most 200 values, lines after the last value untouched, no value holding a
// line end, a written file reading back to the same lines (a quote written as an apostrophe)
// and writing the same bytes again, every number read finite.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "data/data_file.hpp"
#include "data/number_format.hpp"
#include "data/numeric.hpp"

namespace {

void Require(bool holds) {
  if (!holds) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace mulvorak;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);

  // A value read never holds a line end, so this marks lines the reader did not touch.
  const std::string untouched = "\n";
  LineArray lines;
  for (int n = 1; n <= kDataLines; ++n) lines[n] = untouched;
  const int count = ReadDataFile(bytes, lines);
  Require(count >= 0 && count <= kDataLines);
  Require((count == 0) == bytes.empty());
  for (int n = 1; n <= kDataLines; ++n) {
    if (n <= count) {
      Require(lines[n].find_first_of("\r\n") == std::string::npos);
    } else {
      Require(lines[n] == untouched);
    }
  }

  const std::string written = WriteDataFile(lines);
  LineArray back;
  Require(ReadDataFile(written, back) == kDataLines);
  for (int n = 1; n <= kDataLines; ++n) {
    std::string expected = lines[n];
    for (char& c : expected) {
      if (c == '"') c = '\'';
      if (c == '\r' || c == '\n') c = ' ';
    }
    Require(back[n] == expected);
  }
  Require(WriteDataFile(back) == written);

  // The numeric reading of the input as one field, and of the first value read.
  const double number = ReadNumber(bytes);
  Require(std::isfinite(number));
  const float value = ReadValue(bytes);
  Require(std::isfinite(value));
  Require(std::isfinite(ReadUnitWeight(bytes)));
  if (count > 0) Require(std::isfinite(ReadValue(lines[1])));
  // The formats must cope with any float the reading gives.
  Require(!FreeFormat(value).empty());
  Require(!FormatPicture("######.###", value).empty());
  return 0;
}
