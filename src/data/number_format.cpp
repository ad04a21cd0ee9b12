#include "data/number_format.hpp"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace mulvorak {
namespace {

// A finite value as the program shows it: 7 significant decimal digits d1..d7 and the decimal
// exponent of d1, so that |value| = d1.d2...d7 * 10^exponent (the digits of %.7g).
struct Decimal7 {
  bool negative = false;
  std::string digits;  // exactly 7 digits; "0000000" for zero
  int exponent = 0;
};

Decimal7 ToDecimal7(double value) {
  Decimal7 d;
  // -0 is not a negative value: it is shown as 0.
  d.negative = value < 0.0;
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.6e", std::fabs(value));
  // buffer: "d.dddddde+XX"
  d.digits.push_back(buffer[0]);
  d.digits.append(buffer + 2, 6);
  d.exponent = std::atoi(buffer + 9);
  if (d.digits == "0000000") d.exponent = 0;
  return d;
}

std::string NonFiniteText(double value) {
  if (std::isnan(value)) return "nan";
  return value < 0 ? "-inf" : "inf";
}

// The digits of the 7-digit decimal rounded half away from zero to `places` places after the
// point, as the integer |value| * 10^places in decimal ("" when it rounds to zero).
std::string RoundedScaled(const Decimal7& d, int places) {
  // Number of leading digits of d.digits that stand before the rounding position.
  const long keep = static_cast<long>(d.exponent) + 1 + places;
  std::string kept;
  if (keep >= 7) {
    kept = d.digits + std::string(static_cast<std::size_t>(keep - 7), '0');
  } else if (keep >= 0) {
    kept = d.digits.substr(0, static_cast<std::size_t>(keep));
    if (d.digits[static_cast<std::size_t>(keep)] >= '5') {
      // Add one unit in the last kept place, carrying to the left.
      int i = static_cast<int>(kept.size()) - 1;
      while (i >= 0 && kept[static_cast<std::size_t>(i)] == '9') {
        kept[static_cast<std::size_t>(i)] = '0';
        --i;
      }
      if (i < 0) {
        kept.insert(kept.begin(), '1');
      } else {
        ++kept[static_cast<std::size_t>(i)];
      }
    }
  }
  // Strip leading zeros; an all-zero result is "".
  std::size_t first = kept.find_first_not_of('0');
  return first == std::string::npos ? std::string() : kept.substr(first);
}

}  // namespace

std::string FreeFormat(double value) {
  if (!std::isfinite(value)) {
    std::string text = NonFiniteText(value);
    return (text[0] == '-' ? "" : " ") + text + " ";
  }
  const Decimal7 d = ToDecimal7(value);
  std::string out = d.negative ? "-" : " ";
  std::string digits = d.digits;
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  if (d.digits == "0000000") return out + "0 ";

  if (d.exponent < -4 || d.exponent >= 7) {
    // Exponent form: mantissa without trailing zeros, "E", sign, at least two digits.
    out += digits[0];
    if (digits.size() > 1) out += "." + digits.substr(1);
    char exponent[16];
    std::snprintf(exponent, sizeof exponent, "E%c%02d", d.exponent < 0 ? '-' : '+',
                  std::abs(d.exponent));
    return out + exponent + " ";
  }
  if (d.exponent < 0) {
    // Below 1: no zero before the point.
    out += "." + std::string(static_cast<std::size_t>(-d.exponent - 1), '0') + digits;
  } else {
    const std::size_t intDigits = static_cast<std::size_t>(d.exponent) + 1;
    if (digits.size() <= intDigits) {
      out += digits + std::string(intDigits - digits.size(), '0');
    } else {
      out += digits.substr(0, intDigits) + "." + digits.substr(intDigits);
    }
  }
  return out + " ";
}

std::string FormatPicture(std::string_view templ, double value) {
  // Find the picture: it starts at the first '#', or at a '.' directly before a '#', and
  // holds '#' positions with at most one point.
  std::size_t start = std::string_view::npos;
  for (std::size_t i = 0; i < templ.size(); ++i) {
    if (templ[i] == '#' || (templ[i] == '.' && i + 1 < templ.size() && templ[i + 1] == '#')) {
      start = i;
      break;
    }
  }
  if (start == std::string_view::npos) return std::string(templ);

  std::size_t end = start;
  int before = 0;  // '#' before the point
  int places = 0;  // '#' after the point
  bool point = false;
  while (end < templ.size()) {
    if (templ[end] == '#') {
      (point ? places : before) += 1;
    } else if (templ[end] == '.' && !point) {
      point = true;
    } else {
      break;
    }
    ++end;
  }
  const std::string head(templ.substr(0, start));
  const std::string tail(templ.substr(end));

  if (!std::isfinite(value)) return head + "%" + NonFiniteText(value) + tail;

  const Decimal7 d = ToDecimal7(value);
  std::string scaled = RoundedScaled(d, places);
  // Split |rounded value| * 10^places into integer digits and the fraction.
  if (scaled.size() < static_cast<std::size_t>(places) + 1) {
    scaled.insert(0, static_cast<std::size_t>(places) + 1 - scaled.size(), '0');
  }
  std::string intPart = scaled.substr(0, scaled.size() - static_cast<std::size_t>(places));
  const std::string fraction = scaled.substr(intPart.size());
  if (intPart == "0") intPart.clear();

  const std::string sign = d.negative ? "-" : "";
  const std::string pointAndFraction = point ? "." + fraction : std::string();
  // Without a point the integer part is the whole number and needs at least its "0".
  if (intPart.empty() && !point) intPart = "0";

  const int needed = static_cast<int>(sign.size() + intPart.size());
  if (needed > before) {
    return head + "%" + sign + intPart + pointAndFraction + tail;
  }
  // The zero before the point is written only where a position is left for it.
  if (intPart.empty() && needed < before) intPart = "0";
  std::string field = sign + intPart;
  field.insert(0, static_cast<std::size_t>(before) - field.size(), ' ');
  return head + field + pointAndFraction + tail;
}

std::string DecimalText(double value, int places) {
  // Room for the sign and the 39 integer digits of the largest float.
  std::string picture(41, '#');
  if (places > 0) picture += "." + std::string(static_cast<std::size_t>(places), '#');
  std::string text = FormatPicture(picture, value);
  text.erase(0, text.find_first_not_of(' '));
  // A value that rounds to zero is written without its sign.
  if (text[0] == '-' && text.find_first_not_of("-0.") == std::string::npos) text.erase(0, 1);
  return text;
}

std::string RatioText(float ratio) {
  char buffer[64];  // the largest float has 39 digits before the point
  std::snprintf(buffer, sizeof buffer, "%.3f", static_cast<double>(ratio));
  return buffer;
}

double AsShown(double exact) {
  const float stored = static_cast<float>(exact);
  return std::isfinite(stored) ? static_cast<double>(stored) : exact;
}

double InDisplayUnit(float value, double factor) {
  return AsShown(static_cast<double>(value) * factor);
}

}  // namespace mulvorak
