// The input parameters of one tank: label, explanation, unit, kind of working value, file
// line, mask field and line, new-file default, the working value it is read into and its
// check, as one table that the masks, their confirmation, the data file and the JSON inputs
// all read, so that an input is one row. Also the field groups of the masks and the values
// derived from the earth cover when the soil report gives none.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "data/data_file.hpp"
#include "data/working_values.hpp"

namespace mulvorak {

enum class ValueKind {
  kNumber,      // numeric reading into a float
  kUnitWeight,  // typed in kN/m^3, held in N/mm^3 (read value / 10^6)
  kAnswer,      // "J" or "N", held as the flag 1 or 0
  kChoice,      // N-variabel: one character, blank, "F", "U" or "S"
  kUnlabelled,  // W-2 fields 6 and 7: edited, never read, never stored
};

// The seven field groups of the masks, each edited by its own run of the field editor.
enum class FieldGroupId { kW1, kW2, kW3Group1, kW3Group2, kW3Group3, kW3Group4, kW3Group5 };
inline constexpr int kFieldGroupCount = 7;

// The mask of a field group ("W-1", "W-2", "W-3") and the group's number within it (W-3: 1 to
// 5; W-1 and W-2 have one group).
constexpr std::string_view MaskOf(FieldGroupId group) {
  return group == FieldGroupId::kW1 ? "W-1" : group == FieldGroupId::kW2 ? "W-2" : "W-3";
}
constexpr int GroupNumber(FieldGroupId group) {
  return group < FieldGroupId::kW3Group1
             ? 1
             : static_cast<int>(group) - static_cast<int>(FieldGroupId::kW3Group1) + 1;
}

// The working value a parameter's field is read into: a float for a number or unit weight,
// the flag of an answer, the character of the choice (none for the unlabelled fields).
struct ValueTarget {
  float WorkingValues::*number = nullptr;
  int WorkingValues::*answer = nullptr;
  char WorkingValues::*choice = nullptr;
};
constexpr ValueTarget NumberIn(float WorkingValues::*member) { return {member, nullptr, nullptr}; }
constexpr ValueTarget AnswerIn(int WorkingValues::*member) { return {nullptr, member, nullptr}; }
constexpr ValueTarget ChoiceIn(char WorkingValues::*member) { return {nullptr, nullptr, member}; }

// The check a field takes when its mask is confirmed, in the order of the fields.
enum class FieldCheck {
  kNoCheck,
  kLimitCheck,       // the row's limit rule
  kWallCheck,        // t-eff-I = t-I - c-1-I - c-2-I must exceed 0; the message shows it
  kPressureCheck,    // an operating over- or underpressure needs a test pressure beyond it
  kChoiceCheck,      // N-variabel raised in place: blank, "F", "U", "S"; a pass restores nothing
  kAnswerCheck,      // "J" or "N", raised in place
  kWaterLevelCheck,  // h-Gw must not exceed h-F + D; the message shows the limit
  kSettlementCheck,  // f-max without the shell length L-A holds the calculation at the W-3 bar
};

// When a limit rule applies; a rule that does not apply neither passes nor fails.
enum class LimitWhen {
  kAlways,
  kWithPVer,         // p-Ver is not 0
  kWithDBeton,       // d-Beton is not 0
  kWaterAboveCrown,  // h-Gw above D
  kWithWater,        // h-Gw above 0
  kWithSettlement,   // f-max is not 0
};

// Mode 0: the value must not exceed the limit; any other mode: it must exceed it. The message
// is the text followed by " ; richtigen Wert eingeben ".
struct LimitRule {
  int mode = 1;
  float limit = 0;
  std::string_view text;
  LimitWhen when = LimitWhen::kAlways;
};

// Whether the studies (--design, --sweep, the design search of W10) may vary an input, and
// the limit a first value must pass on its own in its mask: none, the limit rule (above zero,
// the cover's minimum), or the wall's t-eff-I = t-I - c-1-I - c-2-I > 0.
enum class StudyLimit { kNotVaried, kNone, kAboveZero, kCover, kWall };

// The design search over an input: the answer is the smallest value from which every larger
// one passes (else the largest up to which every smaller one passes); the default range from
// `low` (for the wall: strictly above c-1-I + c-2-I) to `to` in `step`. Where a smaller
// value may let the empty tank float in ground water (the cover), the answer for such a tank
// is a range: from the smallest value from which the uplift holds to the largest up to which
// the ring holds.
struct DesignDefault {
  bool searched = false;
  bool smallest = false;
  double low = 0, to = 0, step = 0;
  bool aboveAllowances = false;
  bool upliftBelow = false;
};

struct StudyUse {
  StudyLimit limit = StudyLimit::kNotVaried;
  DesignDefault design = {};
};

// The line of an input in the report's input listing: its explanation entry of the text
// table (0: not listed), the label where the listing shortens it, and when the line is
// printed (null: always).
struct ListingUse {
  int entry = 0;
  std::string_view label = {};
  bool (*when)(const WorkingValues&) = nullptr;
};

struct Parameter {
  std::string_view label;  // the screen label, e.g. "gamma-B-Erd" ("" when unlabelled)
  int textEntry;           // explanation text of the text table at column 39 (0: none)
  std::string_view unit;   // unit text as the table gives it, code page 437 ("": none);
                           // an answer's or the choice's shows at the label column
  ValueKind kind;
  int fileLine;  // line of the data file (0: not stored)
  FieldGroupId group;
  int field;                     // field number within its group, from 1
  int row;                       // screen row of the field
  int firstColumn;               // numeric fields 3 to 10, answers and the choice column 10
  int width;                     // 8 for numeric fields, 1 for answers and the choice
  std::string_view defaultText;  // the field string of a new input file, blanks included
  int labelColumn;               // where the mask line writes the label (the unit at 15)
  ValueTarget target = {};       // the working value the field is read into
  FieldCheck check;              // its check when the mask is confirmed
  LimitRule limit = {};          // for FieldCheck::kLimitCheck
  StudyUse study = {};
  ListingUse listing = {};
};

namespace parameter_rows {
using enum ValueKind;
using enum FieldGroupId;
using enum FieldCheck;
using enum LimitWhen;
using enum StudyLimit;
using W = WorkingValues;

// In the order of the masks' fields (W-1, W-2, W-3 groups 1 to 5), which is also the order of
// the checks within a group. "N/mm\xFD" is N/mm².
// clang-format off
inline constexpr std::array<Parameter, 33> kRows = {{
    {.label = "E-I", .textEntry = 12, .unit = "N/mm\xFD", .kind = kNumber, .fileLine = 11,
     .group = kW1, .field = 1, .row = 11, .firstColumn = 3, .width = 8, .defaultText = "210000  ",
     .labelColumn = 24, .target = NumberIn(&W::eI), .check = kLimitCheck,
     .limit = {.mode = 1, .limit = 0.0f, .text = " E-I <= 0"}, .study = {.limit = kAboveZero},
     .listing = {.entry = 12}},
    {.label = "f-y-k-I", .textEntry = 13, .unit = "N/mm\xFD", .kind = kNumber, .fileLine = 12,
     .group = kW1, .field = 2, .row = 12, .firstColumn = 3, .width = 8, .defaultText = "   235  ",
     .labelColumn = 24, .target = NumberIn(&W::fYkI), .check = kLimitCheck,
     .limit = {.mode = 1, .limit = 0.0f, .text = " f-y-k-I <= 0"}, .study = {.limit = kAboveZero},
     .listing = {.entry = 13}},
    {.label = "r-I", .textEntry = 14, .unit = "mm", .kind = kNumber, .fileLine = 13, .group = kW1,
     .field = 3, .row = 13, .firstColumn = 3, .width = 8, .defaultText = "", .labelColumn = 24,
     .target = NumberIn(&W::rI), .check = kLimitCheck,
     .limit = {.mode = 1, .limit = 0.0f, .text = " r-I <= 0"}, .study = {.limit = kAboveZero},
     .listing = {.entry = 14}},
    {.label = "t-I", .textEntry = 15, .unit = "mm", .kind = kNumber, .fileLine = 14, .group = kW1,
     .field = 4, .row = 14, .firstColumn = 3, .width = 8, .defaultText = "", .labelColumn = 24,
     .target = NumberIn(&W::tI), .check = kWallCheck,
     .study = {.limit = kWall,
               .design = {.searched = true, .smallest = true, .low = 0, .to = 50,
                          .step = 0.5, .aboveAllowances = true}},
     .listing = {.entry = 15}},
    {.label = "c-1-I", .textEntry = 16, .unit = "mm", .kind = kNumber, .fileLine = 15, .group = kW1,
     .field = 5, .row = 15, .firstColumn = 3, .width = 8, .defaultText = "    0.3 ",
     .labelColumn = 24, .target = NumberIn(&W::c1I), .check = kNoCheck, .listing = {.entry = 16}},
    {.label = "c-2-I", .textEntry = 17, .unit = "mm", .kind = kNumber, .fileLine = 16, .group = kW1,
     .field = 6, .row = 16, .firstColumn = 3, .width = 8, .defaultText = "    1.0 ",
     .labelColumn = 24, .target = NumberIn(&W::c2I), .check = kNoCheck, .listing = {.entry = 17}},
    {.label = "L-A", .textEntry = 18, .unit = "mm", .kind = kNumber, .fileLine = 17, .group = kW1,
     .field = 7, .row = 17, .firstColumn = 3, .width = 8, .defaultText = "", .labelColumn = 24,
     .target = NumberIn(&W::lA), .check = kNoCheck, .study = {.limit = kNone},
     .listing = {.entry = 19, .when = [](const W& v) { return v.lA != 0; }}},

    {.label = "h-F", .textEntry = 42, .unit = "mm", .kind = kNumber, .fileLine = 31, .group = kW2,
     .field = 1, .row = 11, .firstColumn = 3, .width = 8, .defaultText = "  1000  ",
     .labelColumn = 24, .target = NumberIn(&W::hF), .check = kLimitCheck,
     .limit = {.mode = 1, .limit = 999.999f, .text = " h-F < 1000"},
     .study = {.limit = kCover,
               .design = {.searched = true, .smallest = false, .low = 1000, .to = 10000,
                          .step = 250, .aboveAllowances = false, .upliftBelow = true}},
     .listing = {.entry = 43}},
    {.label = "p-B", .textEntry = 44, .unit = "N/mm\xFD", .kind = kNumber, .fileLine = 32,
     .group = kW2, .field = 2, .row = 12, .firstColumn = 3, .width = 8, .defaultText = "",
     .labelColumn = 24, .target = NumberIn(&W::pB), .check = kNoCheck, .study = {.limit = kNone},
     .listing = {.entry = 44}},
    {.label = "p-P", .textEntry = 45, .unit = "N/mm\xFD", .kind = kNumber, .fileLine = 33,
     .group = kW2, .field = 3, .row = 13, .firstColumn = 3, .width = 8, .defaultText = "",
     .labelColumn = 24, .target = NumberIn(&W::pP), .check = kPressureCheck,
     .study = {.limit = kNone}, .listing = {.entry = 46}},
    {.label = "p-Ver", .textEntry = 47, .unit = "N/mm\xFD", .kind = kNumber, .fileLine = 34,
     .group = kW2, .field = 4, .row = 14, .firstColumn = 3, .width = 8, .defaultText = "",
     .labelColumn = 24, .target = NumberIn(&W::pVer), .check = kNoCheck,
     .study = {.limit = kNone,
               .design = {.searched = true, .smallest = false, .low = 0, .to = 0.2,
                          .step = 0.005, .aboveAllowances = false}},
     .listing = {.entry = 48, .when = [](const W& v) { return v.pVer != 0; }}},
    {.label = "psi", .textEntry = 49, .unit = "", .kind = kNumber, .fileLine = 35, .group = kW2,
     .field = 5, .row = 15, .firstColumn = 3, .width = 8, .defaultText = "    1.4 ",
     .labelColumn = 24, .target = NumberIn(&W::psi), .check = kLimitCheck,
     .limit = {.mode = 1, .limit = 0.99999f, .text = " psi < 1", .when = kWithPVer},
     .listing = {.entry = 50, .when = [](const W& v) { return v.pVer != 0; }}},
    // Lines 36 and 37 are carried through the file unchanged; these fields never reach them.
    {.label = "", .textEntry = 0, .unit = "", .kind = kUnlabelled, .fileLine = 0, .group = kW2,
     .field = 6, .row = 16, .firstColumn = 3, .width = 8, .defaultText = "", .labelColumn = 24,
     .check = kNoCheck},
    {.label = "", .textEntry = 0, .unit = "", .kind = kUnlabelled, .fileLine = 0, .group = kW2,
     .field = 7, .row = 17, .firstColumn = 3, .width = 8, .defaultText = "", .labelColumn = 24,
     .check = kNoCheck},
    {.label = "d-Beton", .textEntry = 54, .unit = "mm", .kind = kNumber, .fileLine = 38,
     .group = kW2, .field = 8, .row = 18, .firstColumn = 3, .width = 8, .defaultText = "",
     .labelColumn = 24, .target = NumberIn(&W::dBeton), .check = kNoCheck,
     .study = {.limit = kNone},
     .listing = {.entry = 54, .when = [](const W& v) { return v.dBeton != 0; }}},
    {.label = "gamma-Beton", .textEntry = 55, .unit = "kN/m^3", .kind = kUnitWeight, .fileLine = 39,
     .group = kW2, .field = 9, .row = 19, .firstColumn = 3, .width = 8, .defaultText = "   24.0 ",
     .labelColumn = 24, .target = NumberIn(&W::gammaBeton), .check = kLimitCheck,
     .limit = {.mode = 1, .limit = 0.0f, .text = " gamma-Bet <= 0", .when = kWithDBeton},
     .listing = {.entry = 55, .when = [](const W& v) { return v.dBeton != 0; }}},
    {.label = "N-variabel", .textEntry = 56, .unit = "leer; F, U, S", .kind = kChoice,
     .fileLine = 40, .group = kW2, .field = 10, .row = 20, .firstColumn = 10, .width = 1,
     .defaultText = "", .labelColumn = 23, .target = ChoiceIn(&W::nVariabel),
     .check = kChoiceCheck},
    {.label = "S-E", .textEntry = 57, .unit = "", .kind = kNumber, .fileLine = 41, .group = kW2,
     .field = 11, .row = 21, .firstColumn = 3, .width = 8, .defaultText = "    1.25",
     .labelColumn = 24, .target = NumberIn(&W::sE), .check = kLimitCheck,
     .limit = {.mode = 1, .limit = 0.99999f, .text = " S-E < 1"}, .listing = {.entry = 57}},
    {.label = "S-B", .textEntry = 58, .unit = "", .kind = kNumber, .fileLine = 42, .group = kW2,
     .field = 12, .row = 22, .firstColumn = 3, .width = 8, .defaultText = "    1.5 ",
     .labelColumn = 24, .target = NumberIn(&W::sB), .check = kLimitCheck,
     .limit = {.mode = 1, .limit = 0.99999f, .text = " S-B < 1"}, .listing = {.entry = 58}},
    {.label = "S-P", .textEntry = 59, .unit = "", .kind = kNumber, .fileLine = 43, .group = kW2,
     .field = 13, .row = 23, .firstColumn = 3, .width = 8, .defaultText = "    1.1 ",
     .labelColumn = 24, .target = NumberIn(&W::sP), .check = kLimitCheck,
     .limit = {.mode = 1, .limit = 0.99999f, .text = " S-P < 1"}, .listing = {.entry = 60}},

    {.label = "h-Gw", .textEntry = 72, .unit = "mm", .kind = kNumber, .fileLine = 51,
     .group = kW3Group1, .field = 1, .row = 11, .firstColumn = 3, .width = 8, .defaultText = "",
     .labelColumn = 24, .target = NumberIn(&W::hGw), .check = kWaterLevelCheck,
     .study = {.limit = kNone},
     .listing = {.entry = 72, .when = [](const W& v) { return v.hGw != 0; }}},
    {.label = "gamma-B-Erd", .textEntry = 73, .unit = "kN/m^3", .kind = kUnitWeight, .fileLine = 52,
     .group = kW3Group1, .field = 2, .row = 12, .firstColumn = 3, .width = 8,
     .defaultText = "   20.0 ", .labelColumn = 24, .target = NumberIn(&W::gammaBErd),
     .check = kLimitCheck, .limit = {.mode = 1, .limit = 0.0f, .text = " gamma-B-Erd <= 0"},
     .listing = {.entry = 73}},
    // The earth cover's unit weight under groundwater matters only when the water is above
    // the crown, the backfill's only when there is groundwater at all.
    {.label = "gamma-B-E-Gw", .textEntry = 74, .unit = "kN/m^3", .kind = kUnitWeight,
     .fileLine = 53, .group = kW3Group1, .field = 3, .row = 13, .firstColumn = 3, .width = 8,
     .defaultText = "   11.0 ", .labelColumn = 24, .target = NumberIn(&W::gammaBEGw),
     .check = kLimitCheck,
     .limit = {.mode = 1, .limit = 0.0f, .text = " gamma-B-E-Gw <= 0", .when = kWaterAboveCrown},
     .listing = {.entry = 74, .when = [](const W& v) { return v.hGw != 0; }}},
    {.label = "gamma-B-Hin", .textEntry = 75, .unit = "kN/m^3", .kind = kUnitWeight, .fileLine = 54,
     .group = kW3Group1, .field = 4, .row = 14, .firstColumn = 3, .width = 8,
     .defaultText = "   20.0 ", .labelColumn = 24, .target = NumberIn(&W::gammaBHin),
     .check = kLimitCheck, .limit = {.mode = 1, .limit = 0.0f, .text = " gamma-B-Hin <= 0"},
     .listing = {.entry = 76}},
    {.label = "gamma-B-H-Gw", .textEntry = 77, .unit = "kN/m^3", .kind = kUnitWeight,
     .fileLine = 55, .group = kW3Group1, .field = 5, .row = 15, .firstColumn = 3, .width = 8,
     .defaultText = "   11.0 ", .labelColumn = 24, .target = NumberIn(&W::gammaBHGw),
     .check = kLimitCheck,
     .limit = {.mode = 1, .limit = 0.0f, .text = " gamma-B-H-Gw <= 0", .when = kWithWater},
     .listing = {.entry = 77, .when = [](const W& v) { return v.hGw != 0; }}},
    {.label = "lambda-Einbau", .textEntry = 78, .unit = "", .kind = kNumber, .fileLine = 56,
     .group = kW3Group1, .field = 6, .row = 16, .firstColumn = 3, .width = 8,
     .defaultText = "    0.3 ", .labelColumn = 23, .target = NumberIn(&W::lambdaEinbau),
     .check = kLimitCheck, .limit = {.mode = 1, .limit = 0.0f, .text = " lambda-Einbau <= 0"},
     .listing = {.entry = 78, .label = "lambda-Einb."}},
    {.label = "j/n-lambda-Betr.", .textEntry = 79, .unit = "j/J od. n/N", .kind = kAnswer,
     .fileLine = 57, .group = kW3Group1, .field = 7, .row = 17, .firstColumn = 10, .width = 1,
     .defaultText = "", .labelColumn = 24, .target = AnswerIn(&W::jnLambdaBetr),
     .check = kAnswerCheck},
    {.label = "lambda-Betr.", .textEntry = 80, .unit = "", .kind = kNumber, .fileLine = 58,
     .group = kW3Group2, .field = 1, .row = 18, .firstColumn = 3, .width = 8,
     .defaultText = "    0.5 ", .labelColumn = 24, .target = NumberIn(&W::lambdaBetr),
     .check = kLimitCheck, .limit = {.mode = 1, .limit = 0.0f, .text = " lambda-Betrieb <= 0"},
     .listing = {.entry = 80, .when = [](const W& v) { return v.jnLambdaBetr == 1; }}},
    {.label = "j/n-E-S", .textEntry = 81, .unit = "j/J od. n/N", .kind = kAnswer, .fileLine = 59,
     .group = kW3Group3, .field = 1, .row = 19, .firstColumn = 10, .width = 1, .defaultText = "",
     .labelColumn = 24, .target = AnswerIn(&W::jnES), .check = kAnswerCheck},
    {.label = "E-S", .textEntry = 82, .unit = "N/mm\xFD", .kind = kNumber, .fileLine = 60,
     .group = kW3Group4, .field = 1, .row = 20, .firstColumn = 3, .width = 8,
     .defaultText = "   30.0 ", .labelColumn = 24, .target = NumberIn(&W::eS), .check = kLimitCheck,
     .limit = {.mode = 1, .limit = 0.0f, .text = " E-S <= 0"},
     .listing = {.entry = 82, .when = [](const W& v) { return v.jnES == 1; }}},
    {.label = "j/n-Sandbett", .textEntry = 83, .unit = "j/J od. n/N", .kind = kAnswer,
     .fileLine = 61, .group = kW3Group5, .field = 1, .row = 21, .firstColumn = 10, .width = 1,
     .defaultText = "", .labelColumn = 24, .target = AnswerIn(&W::jnSandbett),
     .check = kAnswerCheck},
    {.label = "f-max", .textEntry = 84, .unit = "mm", .kind = kNumber, .fileLine = 62,
     .group = kW3Group5, .field = 2, .row = 22, .firstColumn = 3, .width = 8, .defaultText = "",
     .labelColumn = 24, .target = NumberIn(&W::fMax), .check = kSettlementCheck,
     .study = {.limit = kNone},
     .listing = {.entry = 84, .when = [](const W& v) { return v.fMax != 0; }}},
    {.label = "F-Setz", .textEntry = 85, .unit = "", .kind = kNumber, .fileLine = 63,
     .group = kW3Group5, .field = 3, .row = 23, .firstColumn = 3, .width = 8, .defaultText = "",
     .labelColumn = 24, .target = NumberIn(&W::fSetz), .check = kLimitCheck,
     .limit = {.mode = 1, .limit = 0.99999f, .text = " F-Setz < 1", .when = kWithSettlement},
     .listing = {.entry = 86, .when = [](const W& v) { return v.fMax != 0; }}},
}};
// clang-format on
}  // namespace parameter_rows

// Every input parameter: the single source of the masks' fields and lines, the data file's
// lines, the reading and checking of the fields and the JSON inputs.
inline constexpr const std::array<Parameter, 33>& kParameters = parameter_rows::kRows;

// What the table must hold for the masks to draw it, checked when it compiles.
namespace parameter_checks {
// The mask lines stand on rows 11 to 23, one field per row of a mask.
constexpr bool RowsDistinctAndOnTheMask() {
  for (std::size_t i = 0; i < kParameters.size(); ++i) {
    const Parameter& p = kParameters[i];
    if (p.row < 11 || p.row > 23) return false;
    for (std::size_t j = 0; j < i; ++j)
      if (MaskOf(kParameters[j].group) == MaskOf(p.group) && kParameters[j].row == p.row)
        return false;
  }
  return true;
}
// The fields of a group are numbered 1, 2, ... in the table's order.
constexpr bool FieldsCountedInOrder() {
  for (std::size_t i = 0; i < kParameters.size(); ++i) {
    const bool first = i == 0 || kParameters[i - 1].group != kParameters[i].group;
    if (kParameters[i].field != (first ? 1 : kParameters[i - 1].field + 1)) return false;
  }
  return true;
}
// The field ends before the unit (column 15), the unit before the label, the label (or the
// answer's hint at its place) before the explanation at column 39; a new file's field text
// fits its field.
constexpr bool WidthsFit() {
  for (const Parameter& p : kParameters) {
    const bool unitAsLabel = p.kind == ValueKind::kAnswer || p.kind == ValueKind::kChoice;
    const std::size_t shown = unitAsLabel ? p.unit.size() : p.label.size();
    if (p.firstColumn < 1 || p.firstColumn + p.width > 15) return false;
    if (!unitAsLabel && 15 + static_cast<int>(p.unit.size()) > p.labelColumn) return false;
    if (p.labelColumn + static_cast<int>(shown) >= 39) return false;
    if (p.defaultText.size() > static_cast<std::size_t>(p.width)) return false;
  }
  return true;
}
// Text entries (explanations) and data-file lines are each one input's.
constexpr bool EntriesAndLinesDistinct() {
  for (std::size_t i = 0; i < kParameters.size(); ++i)
    for (std::size_t j = 0; j < i; ++j) {
      const Parameter &p = kParameters[i], &q = kParameters[j];
      if (p.textEntry != 0 && p.textEntry == q.textEntry) return false;
      if (p.fileLine != 0 && p.fileLine == q.fileLine) return false;
      if (p.listing.entry != 0 && p.listing.entry == q.listing.entry) return false;
    }
  return true;
}
}  // namespace parameter_checks
static_assert(parameter_checks::RowsDistinctAndOnTheMask(),
              "two fields of a mask on one row, or a field off rows 11 to 23");
static_assert(parameter_checks::FieldsCountedInOrder(),
              "the fields of a group are not numbered 1, 2, ... in the table's order");
static_assert(parameter_checks::WidthsFit(),
              "a field, unit or label runs into the next column of its mask line");
static_assert(parameter_checks::EntriesAndLinesDistinct(),
              "two inputs share a text entry, a listing entry or a data-file line");

// The parameter of a label; a label that is not in the table is a programming error (assert).
const Parameter& FindParameter(std::string_view label);
// The parameter of a group's field (field from 1).
const Parameter& ParameterAt(FieldGroupId group, int field);
// Number of fields of a group: W-1 7, W-2 13, W-3 group 1 7, groups 2 to 4 1, group 5 3.
int FieldCount(FieldGroupId group);

// The field strings of the masks while a calculation runs (index 0 is field 1).
struct FieldGroups {
  std::vector<std::string> w1;        // E-I ... L-A
  std::vector<std::string> w2;        // h-F ... S-P (fields 6 and 7 unlabelled)
  std::vector<std::string> w3Group1;  // h-Gw ... j/n-lambda-Betr.
  std::vector<std::string> w3Group2;  // lambda-Betr.
  std::vector<std::string> w3Group3;  // j/n-E-S
  std::vector<std::string> w3Group4;  // E-S
  std::vector<std::string> w3Group5;  // j/n-Sandbett, f-max, F-Setz

  bool operator==(const FieldGroups&) const = default;
};

std::vector<std::string>& GroupFields(FieldGroups& groups, FieldGroupId group);
const std::vector<std::string>& GroupFields(const FieldGroups& groups, FieldGroupId group);

// Every field with the default of a new input file.
FieldGroups DefaultFieldGroups();
// Fields from lines 11-17, 31-35, 38-43 and 51-63; W-2 fields 6 and 7 start empty.
FieldGroups FieldGroupsFromLines(const LineArray& lines);
// The fields back into the same lines; every other line (36 and 37 included) is untouched.
void FieldGroupsToLines(const FieldGroups& groups, LineArray& lines);

// lambda-Betr. and E-S derived from the earth cover h-F and the diameter D (both mm) when the
// soil report gives none: 0.3 and 5.5 up to 1000 mm of cover, 0.5 and 30.0 from a cover equal
// to the diameter (this wins, also for a tank below 1000 mm), linear in between.
struct DerivedSoilValues {
  float lambdaBetr;  // lambda-Betr.
  float eS;          // E-S, N/mm^2
};
DerivedSoilValues DeriveLambdaBetrAndES(float hF, float d);

// The unit weights of water and steel, N/mm^3, set at the start of every calculation.
inline constexpr float kGammaW = static_cast<float>(10.0 / 1e6);   // gamma-W
inline constexpr float kGammaSt = static_cast<float>(78.5 / 1e6);  // gamma-St
void SetCalculationConstants(WorkingValues& values);

}  // namespace mulvorak
