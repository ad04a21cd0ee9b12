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
  for (const Parameter& p : kParameters)
    if (p.label == label && p.study.limit != StudyLimit::kNotVaried) return &p;
  return nullptr;
}

// The refusal of a first value beyond its mask's own limit, or "". The limits above zero and
// of the cover are the limit rules of the labels' rows.
std::string LimitRefusal(const LineArray& lines, const Parameter& p, const std::string& text,
                         float value) {
  const std::string screen = std::string("Men\x81 ") + (p.group == FieldGroupId::kW1 ? "W-1" : "W-2");
  const std::string head = std::string(p.label) + " = " + text + " liegt au\xE1" "erhalb der Grenze von " +
                           screen + " (";
  const bool withinRule = !LimitCheckFails(value, p.limit.mode, p.limit.limit);
  switch (p.study.limit) {
    case StudyLimit::kNotVaried:
    case StudyLimit::kNone: return {};
    case StudyLimit::kAboveZero:
      if (withinRule) return {};
      return head + std::string(p.label) + " muss gr\x94\xE1" "er als 0 sein)";
    case StudyLimit::kCover:
      if (withinRule) return {};
      return head + "h-F muss mindestens 1000 sein)";
    case StudyLimit::kWall: {
      const float c1 = LoadedFieldValue(lines, "c-1-I"), c2 = LoadedFieldValue(lines, "c-2-I");
      const float tEff = static_cast<float>(double{value} - c1 - c2);  // as mask W-1 forms it
      if (tEff > 0) return {};
      return head + "t-eff-I = t-I - c-1-I - c-2-I muss gr\x94\xE1" "er als 0 sein)";
    }
  }
  return {};
}

int FieldWidth(std::string_view label) { return FindParameter(label).width; }

}  // namespace

float LoadedFieldValue(const LineArray& lines, std::string_view label) {
  const Parameter& p = FindParameter(label);
  return ReadValue(AcceptedFieldText(lines[p.fileLine], p.width));
}

std::string StudyValueText(double value) {
  double rounded = std::round(value * 1e6) / 1e6;
  if (rounded == 0) rounded = 0;  // never "-0"
  char buf[64];
  const auto res = std::to_chars(buf, buf + sizeof buf, rounded, std::chars_format::fixed);
  return std::string(buf, res.ptr);
}

std::optional<double> ParseStudyNumber(std::string_view text) {
  double value = 0;
  const char* end = text.data() + text.size();
  const auto res = std::from_chars(text.data(), end, value, std::chars_format::fixed);
  if (text.empty() || res.ec != std::errc() || res.ptr != end || !std::isfinite(value))
    return std::nullopt;
  return value;
}

std::variant<StudyAxis, std::string> MakeStudyAxis(const LineArray& lines, std::string_view label,
                                                   const StudyRange& range) {
  const Parameter* input = FindStudyInput(label);
  if (!input)
    return std::string(label) + " l\x84sst sich nicht variieren (nur " + std::string(kStudyLabels) +
           ")";
  if (!(range.step > 0))
    return "Schrittweite von " + std::string(label) + " muss gr\x94\xE1" "er als 0 sein";
  if (!(range.to >= range.from))
    return "leerer Bereich f\x81r " + std::string(label) + ": von " + StudyValueText(range.from) +
           " bis " + StudyValueText(range.to);
  // A last value within a millionth of a step of B still belongs to the range.
  const double count = std::floor((range.to - range.from) / range.step + 1e-6) + 1;
  if (count > static_cast<double>(kMaxStudyPoints))
    return "zu viele Werte f\x81r " + std::string(label) + " (h\x94" "chstens " +
           std::to_string(kMaxStudyPoints) + ")";

  StudyAxis axis;
  axis.label = std::string(label);
  const auto n = static_cast<std::size_t>(count);
  axis.texts.reserve(n);
  axis.values.reserve(n);
  const int width = FieldWidth(label);
  for (std::size_t k = 0; k < n; ++k) {
    std::string text = StudyValueText(range.from + static_cast<double>(k) * range.step);
    if (static_cast<int>(text.size()) > width)
      return std::string(label) + " = " + text + " passt nicht in das Feld (" +
             std::to_string(width) + " Zeichen)";
    axis.values.push_back(ReadValue(text));
    axis.texts.push_back(std::move(text));
  }
  if (std::string refusal = LimitRefusal(lines, *input, axis.texts.front(), axis.values.front());
      !refusal.empty())
    return refusal;
  return axis;
}

std::variant<StudyVary, std::string> ParseStudyVary(std::string_view text) {
  const std::string wrong = "kein Bereich NAME=A:B:S: \"" + std::string(text) + "\"";
  const auto eq = text.find('=');
  if (eq == std::string_view::npos || eq == 0) return wrong;
  StudyVary vary;
  vary.label = std::string(text.substr(0, eq));
  std::string_view rest = text.substr(eq + 1);
  std::array<double, 3> numbers{};
  for (int i = 0; i < 3; ++i) {
    const auto colon = rest.find(':');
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
