#include "study/tolerance_class.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace mulvorak {

namespace {

// The unit of the last digit of a number as written: "462" 1, "0.001648" 1e-6, "1.5e-3" 1e-4.
double LastDigitUnit(std::string_view text) {
  const std::size_t exponentAt = text.find_first_of("eE");
  int exponent = 0;
  if (exponentAt != std::string_view::npos) {
    exponent = std::atoi(std::string(text.substr(exponentAt + 1)).c_str());
    text = text.substr(0, exponentAt);
  }
  const std::size_t point = text.find('.');
  const int decimals = point == std::string_view::npos ? 0
                                                       : static_cast<int>(text.size() - point - 1);
  return std::pow(10.0, exponent - decimals);
}

struct LawClass {
  std::string_view prefix;  // the law's name, or the start of a family's names
  double percent;
};

constexpr LawClass kLawClasses[] = {
    {"Stetigkeit bei 45°", 0.01},
    {"alpha aus N", 0.01},
    {"Normalkraft aus ihren Teilen", 0.001},
    {"zweite Lösung", 0.15},
    {"Übergang m, n, n' bei 45°", 0.05},
    {"FE:", 2.0},
};

constexpr double kOtherLawPercent = 0.01;  // a law this table does not name: the iteration's end

}  // namespace

double ValueClassAllowed(const ExpectedValue& value) {
  const std::string& q = value.quantity;
  if (q.find("fi-") != std::string::npos) return 1;  // an angle of the 1° search grid
  const double percent = q.find("zweite Lösung") != std::string::npos ? 0.15 : 0.01;
  return std::max(LastDigitUnit(value.expectedText) / 2, std::fabs(value.expected) * percent / 100);
}

double LawClassPercent(const std::string& law) {
  for (const LawClass& c : kLawClasses)
    if (law.rfind(c.prefix, 0) == 0) return c.percent;
  return kOtherLawPercent;
}

std::optional<std::string> WiderThanItsClass(const VerificationCase& c) {
  constexpr double kSlack = 1 + 1e-9;  // the decimal texts of equal widths
  for (const ExpectedValue& v : c.values) {
    const double allowed = ValueClassAllowed(v);
    if (v.tolerance.Allowed(v.expected) > allowed * kSlack)
      return v.quantity + ": Toleranz " + v.tolerance.text + " weiter als ihre Klasse (" +
             kValueClassWords + ")";
  }
  for (const LawLine& law : c.laws) {
    if (!law.tolerance) continue;
    const double percent = LawClassPercent(law.law);
    if (!law.tolerance->percent || law.tolerance->amount > percent * kSlack) {
      char text[32];
      std::snprintf(text, sizeof text, "%g", percent);
      return law.law + ": Toleranz " + law.tolerance->text + " weiter als ihre Klasse (± " + text +
             " %)";
    }
  }
  return std::nullopt;
}

}  // namespace mulvorak
