// The values a study gives one input: a range from A to B in steps of S, turned into the
// field texts the mask would hold (at most 8 characters) and the values it reads from them.
// A range is refused, before anything is computed, when it is empty, its step is not
// positive, a value does not fit the field, or its first value lies beyond the limit its
// mask checks alone (t-I must leave a wall t-eff-I > 0, h-F must reach 1000 mm, E-I,
// f-y-k-I and r-I must exceed 0).
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "data/data_file.hpp"
#include "study/study_refusal.hpp"

namespace mulvorak {

// The inputs a study may vary: the numeric fields whose own mask limit is known here.
inline constexpr std::string_view kStudyLabels =
    "E-I, f-y-k-I, r-I, t-I, L-A, h-F, p-B, p-P, p-Ver, d-Beton, h-Gw, f-max";

struct StudyRange {
  double from = 0, to = 0, step = 0;
};

struct StudyAxis {
  std::string label;               // e.g. "t-I"
  std::vector<std::string> texts;  // the field texts, e.g. "7.5", from A upwards
  std::vector<float> values;       // as the mask reads them
  std::size_t size() const { return texts.size(); }
};

// Most values one axis may have (a sweep grid may have more: kMaxSweepPoints).
inline constexpr std::size_t kMaxStudyPoints = 1'000'000;

// The axis of a range of the label for the input file's lines (the limit of t-I depends on
// its c-1-I and c-2-I), or its refusal.
std::variant<StudyAxis, StudyRefusal> MakeStudyAxis(const LineArray& lines, std::string_view label,
                                                    const StudyRange& range);

// "t-I=4:12:0.5" as label and range, or its refusal (kNotARange).
struct StudyVary {
  std::string label;
  StudyRange range;
};
std::variant<StudyVary, StudyRefusal> ParseStudyVary(std::string_view text);

// A number typed on the command line (the whole text, a decimal point, no blanks).
std::optional<double> ParseStudyNumber(std::string_view text);

// A numeric field of the lines as the mask reads it after loading.
float LoadedFieldValue(const LineArray& lines, std::string_view label);

// The field text of a study value: rounded to 6 places, the shortest decimal text.
std::string StudyValueText(double value);

}  // namespace mulvorak
