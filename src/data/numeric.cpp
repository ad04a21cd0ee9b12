#include "data/numeric.hpp"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <string>
#include <system_error>

namespace mulvorak {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

float SaturatingFloat(double value) {
  if (value > FLT_MAX) return FLT_MAX;
  if (value < -FLT_MAX) return -FLT_MAX;
  return static_cast<float>(value);
}

}  // namespace

double ReadNumber(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;

  // Copy the recognised number into a clean buffer that from_chars reads as a whole.
  std::string buffer;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  bool anyDigit = false;
  bool point = false;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (IsDigit(c)) {
      buffer += c;
      anyDigit = true;
    } else if (c == '.' && !point) {
      buffer += c;
      point = true;
    } else {
      break;
    }
  }
  if (!anyDigit) return 0.0;

  if (i < text.size() && (text[i] == 'E' || text[i] == 'e' || text[i] == 'D' || text[i] == 'd')) {
    std::size_t j = i + 1;
    bool expNegative = false;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) {
      expNegative = text[j] == '-';
      ++j;
    }
    if (j < text.size() && IsDigit(text[j])) {
      // Saturate absurd exponents: beyond 100000 every mantissa that fits in memory is
      // already out of range or zero, and the buffer stays short.
      long exponent = 0;
      for (; j < text.size() && IsDigit(text[j]); ++j) {
        if (exponent < 100000) exponent = exponent * 10 + (text[j] - '0');
      }
      buffer += 'e';
      if (expNegative) buffer += '-';
      buffer += std::to_string(exponent);
    }
  }

  double value = 0.0;
  const std::errc ec = std::from_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                       std::chars_format::general)
                           .ec;
  if (ec == std::errc::result_out_of_range) {
    // Too large or too small for a double: the decimal order of the first significant digit
    // plus the exponent says which (the mantissa is not zero, or the value would be in range).
    const std::size_t mantissaEnd = std::min(buffer.find('e'), buffer.size());
    const std::size_t pointPos = std::min(buffer.find('.'), mantissaEnd);
    const std::size_t first = buffer.find_first_of("123456789");
    const long order = first < pointPos ? static_cast<long>(pointPos - first) - 1
                                        : -static_cast<long>(first - pointPos);
    long exponent = 0;
    if (mantissaEnd < buffer.size()) exponent = std::stol(buffer.substr(mantissaEnd + 1));
    value = order + exponent > 0 ? DBL_MAX : 0.0;
  } else if (ec != std::errc()) {
    value = 0.0;
  }
  return negative ? -value : value;
}

float ReadValue(std::string_view text) { return SaturatingFloat(ReadNumber(text)); }

float ReadUnitWeight(std::string_view text) { return SaturatingFloat(ReadNumber(text) / 1e6); }

}  // namespace mulvorak
