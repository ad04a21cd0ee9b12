// Fuzzes the numeric reading of field strings against a reference reading written here from
// the rule of the parameter set (leading blanks, sign, digits with at most one point, an
// exponent "E"/"D" with optional sign and digits, the rest ignored, no number is 0), and the
// two number formats against the reading: what the free format writes reads back to the same
// float within its 7 significant digits, and a picture either fits its template or overflows
// with "%".
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "data/number_format.hpp"
#include "data/numeric.hpp"

namespace {

void Require(bool holds, const char* what, std::string_view input) {
  if (holds) return;
  std::fprintf(stderr, "violated: %s\ninput: \"%.*s\"\n", what, static_cast<int>(input.size()),
               input.data());
  std::abort();
}

bool Digit(char c) { return c >= '0' && c <= '9'; }

// The reference: the recognised number as a C text for strtod ("C" locale, untouched here),
// saturated to the double range as the reading promises.
double Reference(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  std::string number;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) number += text[i++];
  std::size_t digits = 0;
  bool point = false;
  while (i < text.size() && (Digit(text[i]) || (text[i] == '.' && !point))) {
    if (text[i] == '.') point = true;
    else ++digits;
    number += text[i++];
  }
  if (digits == 0) return 0.0;
  if (i < text.size() && std::string_view("EeDd").find(text[i]) != std::string_view::npos) {
    std::size_t j = i + 1;
    std::string exponent = "e";
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) exponent += text[j++];
    if (j < text.size() && Digit(text[j])) {
      while (j < text.size() && Digit(text[j])) exponent += text[j++];
      number += exponent;
    }
  }
  const double value = std::strtod(number.c_str(), nullptr);
  if (std::isinf(value)) return value > 0 ? DBL_MAX : -DBL_MAX;
  return value;
}

float Saturated(double value) {
  if (value > FLT_MAX) return FLT_MAX;
  if (value < -FLT_MAX) return -FLT_MAX;
  return static_cast<float>(value);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace mulvorak;
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  const double number = ReadNumber(text);
  const double expected = Reference(text);
  Require(std::isfinite(number), "ReadNumber is finite", text);
  // Below the normal range the reading may give the subnormal or flush it to zero.
  if (std::fabs(expected) < DBL_MIN) {
    Require(number == expected || number == 0.0, "a tiny number reads as itself or 0", text);
  } else {
    Require(number == expected, "ReadNumber equals the reference reading", text);
  }

  const float value = ReadValue(text);
  Require(value == Saturated(number), "ReadValue is ReadNumber rounded once and saturated", text);
  const float weight = ReadUnitWeight(text);
  Require(weight == Saturated(number / 1e6), "ReadUnitWeight divides by 10^6 in double", text);

  // Free format: " 235 ", "-.5 ", " 2.678571E+08 ": a sign place, the digits, one blank.
  const std::string free = FreeFormat(value);
  Require(free.size() >= 3 && (free[0] == ' ' || free[0] == '-') && free.back() == ' ',
          "free format: sign place, number, trailing blank", text);
  const float back = ReadValue(free);
  const float tolerance = std::max(6e-7f * std::fabs(value), 2 * FLT_TRUE_MIN);
  Require(std::fabs(back - value) <= tolerance, "free format reads back to the value", text);

  // A picture of 6 integer and 3 decimal places: the template's width, or the "%" overflow
  // when the sign (one position) and the integer digits do not fit. Near the two limits the
  // 7-digit rounding decides; only clear cases are checked there.
  const std::string picture = FormatPicture("######.###", value);
  const float magnitude = std::fabs(value);
  const bool mustFit = value < 0 ? magnitude < 99999.99f : magnitude < 999999.9f;
  const bool mustOverflow = value < 0 ? magnitude >= 100000.0f : magnitude >= 1000000.0f;
  if (picture.front() == '%') {
    Require(!mustFit, "only a value too wide for the picture overflows", text);
  } else {
    Require(!mustOverflow, "a value too wide for the picture overflows", text);
    Require(picture.size() == 10, "a fitting picture keeps the template's width", text);
    // Rounded to 3 places from the 7-digit decimal: off by at most half a unit of the last
    // place plus the 7-digit rounding.
    const double shown = ReadNumber(picture);
    Require(std::fabs(shown - value) <= 0.0005 + 6e-7 * magnitude + 1e-9,
            "a fitting picture shows the value rounded to its places", text);
  }
  return 0;
}
