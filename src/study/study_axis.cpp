/*
 * Turns a range typed as label and three numbers into the ascending values of one study input.
 * ParseStudyVary checks only the form of the text; MakeStudyAxis then checks label, step, order
 * and count before it builds a single value, and the limit of the first value last. Each value is
 * written as field text first and read back from that text, so texts and values stay in step by
 * index. Refusals are returned as values, and the first one found ends the work.
 */
#include "study/study_axis.hpp"

#include <array>
#include <charconv>
#include <cmath>
#include <optional>
#include <system_error>
#include <utility>

#include "data/checks.hpp"
#include "data/mask_checks.hpp"
#include "data/numeric.hpp"
#include "data/parameter_table.hpp"

namespace mulvorak {
namespace {

// The row of an input the studies may vary, or null.
const Parameter* FindStudyInput(std::string_view label) {
  // A label that is in the table but marked kNotVaried gives null, just like an unknown one.
  for (const Parameter& p : kParameters)
    if (p.label == label && p.study.limit != StudyLimit::kNotVaried) return &p;
  return nullptr;
}

// The refusal of a first value beyond its mask's own limit, if any. The limits above zero and
// of the cover are the limit rules of the labels' rows.
std::optional<StudyRefusal> LimitRefusal(const LineArray& lines, const Parameter& p,
                                         const std::string& text, float value) {
  const bool withinRule = !LimitCheckFails(value, p.limit.mode, p.limit.limit);
  const auto refused = [&](StudyRefusalKind kind) {
    return StudyRefusal{.kind = kind, .label = std::string(p.label), .text = text};
  };
  switch (p.study.limit) {
    case StudyLimit::kNotVaried:
    case StudyLimit::kNone: return std::nullopt;
    case StudyLimit::kAboveZero:
      if (withinRule) return std::nullopt;
      return refused(StudyRefusalKind::kAboveZero);
    case StudyLimit::kCover:
      if (withinRule) return std::nullopt;
      return refused(StudyRefusalKind::kCoverBelow1000);
    case StudyLimit::kWall: {
      const float c1 = LoadedFieldValue(lines, "c-1-I"), c2 = LoadedFieldValue(lines, "c-2-I");
      // The subtraction runs in double and is rounded to float once, so a wall that just vanishes
      // is judged on the rounded result.
      const float tEff = static_cast<float>(double{value} - c1 - c2);  // as mask W-1 forms it
      if (tEff > 0) return std::nullopt;
      return refused(StudyRefusalKind::kNoWall);
    }
  }
  return std::nullopt;
}

int FieldWidth(std::string_view label) { return FindParameter(label).width; }

}  // namespace

float LoadedFieldValue(const LineArray& lines, std::string_view label) {
  const Parameter& p = FindParameter(label);
  return ReadValue(AcceptedFieldText(lines[p.fileLine], p.width));
}

std::string StudyValueText(double value) {
  // Rounding removes binary noise: 3 * 0.1 is 0.30000000000000004 as a double but gives the text
  // "0.3".
  double rounded = std::round(value * 1e6) / 1e6;
  // A tiny negative value such as -1e-7 rounds to -0, which compares equal to 0 and is replaced by
  // plain 0.
  if (rounded == 0) rounded = 0;  // never "-0"
  char buf[64];
  const auto res = std::to_chars(buf, buf + sizeof buf, rounded, std::chars_format::fixed);
  return std::string(buf, res.ptr);
}

std::optional<double> ParseStudyNumber(std::string_view text) {
  double value = 0;
  const char* end = text.data() + text.size();
  const auto res = std::from_chars(text.data(), end, value, std::chars_format::fixed);
  // The fixed format stops at an exponent, so "1e5" leaves text over and is refused; "inf" and
  // "nan" do parse, hence the finite check.
  if (text.empty() || res.ec != std::errc() || res.ptr != end || !std::isfinite(value))
    return std::nullopt;
  return value;
}

std::variant<StudyAxis, StudyRefusal> MakeStudyAxis(const LineArray& lines, std::string_view label,
                                                    const StudyRange& range) {
  const std::string name(label);
  const Parameter* input = FindStudyInput(label);
  if (!input) return StudyRefusal{.kind = StudyRefusalKind::kNotAStudyInput, .label = name};
  // Written as a negation so that a NaN step is refused too.
  if (!(range.step > 0))
    return StudyRefusal{.kind = StudyRefusalKind::kStepNotAbove0, .label = name};
  if (!(range.to >= range.from))
    return StudyRefusal{
        .kind = StudyRefusalKind::kEmptyRange, .label = name, .from = range.from, .to = range.to};
  // A last value within a millionth of a step of B still belongs to the range.
  const double count = std::floor((range.to - range.from) / range.step + 1e-6) + 1;
  // Compared as a double, before the cast below, since converting a value too large for size_t is
  // undefined. 4:12:0.5 gives 8 / 0.5 + 1 = 17 values.
  if (count > static_cast<double>(kMaxStudyPoints))
    return StudyRefusal{.kind = StudyRefusalKind::kTooManyValues,
                        .label = name,
                        .most = kMaxStudyPoints};

  StudyAxis axis;
  axis.label = name;
  const auto n = static_cast<std::size_t>(count);
  axis.texts.reserve(n);
  axis.values.reserve(n);
  const int width = FieldWidth(label);
  for (std::size_t k = 0; k < n; ++k) {
    // Multiplying from the start keeps step errors from adding up: with 4:12:0.5, k = 7 gives
    // "7.5".
    std::string text = StudyValueText(range.from + static_cast<double>(k) * range.step);
    if (static_cast<int>(text.size()) > width)
      return StudyRefusal{.kind = StudyRefusalKind::kTooWideForField,
                          .label = name,
                          .text = std::move(text),
                          .most = static_cast<std::size_t>(width)};
    axis.values.push_back(ReadValue(text));
    axis.texts.push_back(std::move(text));
  }
  // The first value stands for the whole axis: the values never decrease and each limit is a lower
  // bound.
  if (std::optional<StudyRefusal> refusal =
          LimitRefusal(lines, *input, axis.texts.front(), axis.values.front()))
    return *std::move(refusal);
  return axis;
}

std::variant<StudyVary, StudyRefusal> ParseStudyVary(std::string_view text) {
  const StudyRefusal wrong{.kind = StudyRefusalKind::kNotARange, .label = std::string(text)};
  const auto eq = text.find('=');
  if (eq == std::string_view::npos || eq == 0) return wrong;
  StudyVary vary;
  vary.label = std::string(text.substr(0, eq));
  std::string_view rest = text.substr(eq + 1);
  std::array<double, 3> numbers{};
  for (int i = 0; i < 3; ++i) {
    const auto colon = rest.find(':');
    // The first two numbers need a colon after them and the third must have none: "4:12" fails at
    // i = 1, "4:12:0.5:1" at i = 2.
    if ((i < 2) == (colon == std::string_view::npos)) return wrong;
    const auto number = ParseStudyNumber(rest.substr(0, colon));
    if (!number) return wrong;
    numbers[static_cast<std::size_t>(i)] = *number;
    rest = i < 2 ? rest.substr(colon + 1) : std::string_view{};
  }
  vary.range = {numbers[0], numbers[1], numbers[2]};
  return vary;
}

}  // namespace mulvorak
