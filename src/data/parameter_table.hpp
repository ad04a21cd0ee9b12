// The input parameters of one tank: label, explanation, unit, kind of working value, file
// line, mask field and line, new-file default, the working value it is read into and its
// check, as one table that the masks, their confirmation, the data file and the JSON inputs
// all read, so that an input is one row. Also the field groups of the masks and the values
// derived from the earth cover when the soil report gives none.
#pragma once

#include <array>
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
  ValueTarget target;            // the working value the field is read into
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
    {"E-I", 12, "N/mm\xFD", kNumber, 11, kW1, 1, 11, 3, 8, "210000  ", 24, NumberIn(&W::eI),
     kLimitCheck, {1, 0.0f, " E-I <= 0"}, {kAboveZero}, {12}},
    {"f-y-k-I", 13, "N/mm\xFD", kNumber, 12, kW1, 2, 12, 3, 8, "   235  ", 24,
     NumberIn(&W::fYkI), kLimitCheck, {1, 0.0f, " f-y-k-I <= 0"}, {kAboveZero}, {13}},
    {"r-I", 14, "mm", kNumber, 13, kW1, 3, 13, 3, 8, "", 24, NumberIn(&W::rI), kLimitCheck,
     {1, 0.0f, " r-I <= 0"}, {kAboveZero}, {14}},
    {"t-I", 15, "mm", kNumber, 14, kW1, 4, 14, 3, 8, "", 24, NumberIn(&W::tI), kWallCheck,
     {}, {kWall, {true, true, 0, 50, 0.5, true}}, {15}},
    {"c-1-I", 16, "mm", kNumber, 15, kW1, 5, 15, 3, 8, "    0.3 ", 24, NumberIn(&W::c1I), kNoCheck, {}, {},
     {16}},
    {"c-2-I", 17, "mm", kNumber, 16, kW1, 6, 16, 3, 8, "    1.0 ", 24, NumberIn(&W::c2I), kNoCheck, {}, {},
     {17}},
    {"L-A", 18, "mm", kNumber, 17, kW1, 7, 17, 3, 8, "", 24, NumberIn(&W::lA), kNoCheck, {}, {kNone},
     {19, {}, [](const W& v) { return v.lA != 0; }}},

    {"h-F", 42, "mm", kNumber, 31, kW2, 1, 11, 3, 8, "  1000  ", 24, NumberIn(&W::hF), kLimitCheck,
     {1, 999.999f, " h-F < 1000"}, {kCover, {true, false, 1000, 10000, 250, false, true}}, {43}},
    {"p-B", 44, "N/mm\xFD", kNumber, 32, kW2, 2, 12, 3, 8, "", 24, NumberIn(&W::pB), kNoCheck, {}, {kNone},
     {44}},
    {"p-P", 45, "N/mm\xFD", kNumber, 33, kW2, 3, 13, 3, 8, "", 24, NumberIn(&W::pP),
     kPressureCheck, {}, {kNone}, {46}},
    {"p-Ver", 47, "N/mm\xFD", kNumber, 34, kW2, 4, 14, 3, 8, "", 24, NumberIn(&W::pVer), kNoCheck,
     {}, {kNone, {true, false, 0, 0.2, 0.005, false}},
     {48, {}, [](const W& v) { return v.pVer != 0; }}},
    {"psi", 49, "", kNumber, 35, kW2, 5, 15, 3, 8, "    1.4 ", 24, NumberIn(&W::psi), kLimitCheck,
     {1, 0.99999f, " psi < 1", kWithPVer}, {}, {50, {}, [](const W& v) { return v.pVer != 0; }}},
    // Lines 36 and 37 are carried through the file unchanged; these fields never reach them.
    {"", 0, "", kUnlabelled, 0, kW2, 6, 16, 3, 8, "", 24, {}, kNoCheck},
    {"", 0, "", kUnlabelled, 0, kW2, 7, 17, 3, 8, "", 24, {}, kNoCheck},
    {"d-Beton", 54, "mm", kNumber, 38, kW2, 8, 18, 3, 8, "", 24, NumberIn(&W::dBeton), kNoCheck, {}, {kNone},
     {54, {}, [](const W& v) { return v.dBeton != 0; }}},
    {"gamma-Beton", 55, "kN/m^3", kUnitWeight, 39, kW2, 9, 19, 3, 8, "   24.0 ", 24,
     NumberIn(&W::gammaBeton), kLimitCheck, {1, 0.0f, " gamma-Bet <= 0", kWithDBeton}, {},
     {55, {}, [](const W& v) { return v.dBeton != 0; }}},
    {"N-variabel", 56, "leer; F, U, S", kChoice, 40, kW2, 10, 20, 10, 1, "", 23,
     ChoiceIn(&W::nVariabel), kChoiceCheck},
    {"S-E", 57, "", kNumber, 41, kW2, 11, 21, 3, 8, "    1.25", 24, NumberIn(&W::sE), kLimitCheck,
     {1, 0.99999f, " S-E < 1"}, {}, {57}},
    {"S-B", 58, "", kNumber, 42, kW2, 12, 22, 3, 8, "    1.5 ", 24, NumberIn(&W::sB), kLimitCheck,
     {1, 0.99999f, " S-B < 1"}, {}, {58}},
    {"S-P", 59, "", kNumber, 43, kW2, 13, 23, 3, 8, "    1.1 ", 24, NumberIn(&W::sP), kLimitCheck,
     {1, 0.99999f, " S-P < 1"}, {}, {60}},

    {"h-Gw", 72, "mm", kNumber, 51, kW3Group1, 1, 11, 3, 8, "", 24, NumberIn(&W::hGw),
     kWaterLevelCheck, {}, {kNone}, {72, {}, [](const W& v) { return v.hGw != 0; }}},
    {"gamma-B-Erd", 73, "kN/m^3", kUnitWeight, 52, kW3Group1, 2, 12, 3, 8, "   20.0 ", 24,
     NumberIn(&W::gammaBErd), kLimitCheck, {1, 0.0f, " gamma-B-Erd <= 0"}, {}, {73}},
    // The earth cover's unit weight under groundwater matters only when the water is above
    // the crown, the backfill's only when there is groundwater at all.
    {"gamma-B-E-Gw", 74, "kN/m^3", kUnitWeight, 53, kW3Group1, 3, 13, 3, 8, "   11.0 ", 24,
     NumberIn(&W::gammaBEGw), kLimitCheck, {1, 0.0f, " gamma-B-E-Gw <= 0", kWaterAboveCrown}, {},
     {74, {}, [](const W& v) { return v.hGw != 0; }}},
    {"gamma-B-Hin", 75, "kN/m^3", kUnitWeight, 54, kW3Group1, 4, 14, 3, 8, "   20.0 ", 24,
     NumberIn(&W::gammaBHin), kLimitCheck, {1, 0.0f, " gamma-B-Hin <= 0"}, {}, {76}},
    {"gamma-B-H-Gw", 77, "kN/m^3", kUnitWeight, 55, kW3Group1, 5, 15, 3, 8, "   11.0 ", 24,
     NumberIn(&W::gammaBHGw), kLimitCheck, {1, 0.0f, " gamma-B-H-Gw <= 0", kWithWater}, {},
     {77, {}, [](const W& v) { return v.hGw != 0; }}},
    {"lambda-Einbau", 78, "", kNumber, 56, kW3Group1, 6, 16, 3, 8, "    0.3 ", 23,
     NumberIn(&W::lambdaEinbau), kLimitCheck, {1, 0.0f, " lambda-Einbau <= 0"}, {},
     {78, "lambda-Einb."}},
    {"j/n-lambda-Betr.", 79, "j/J od. n/N", kAnswer, 57, kW3Group1, 7, 17, 10, 1, "", 24,
     AnswerIn(&W::jnLambdaBetr), kAnswerCheck},
    {"lambda-Betr.", 80, "", kNumber, 58, kW3Group2, 1, 18, 3, 8, "    0.5 ", 24,
     NumberIn(&W::lambdaBetr), kLimitCheck, {1, 0.0f, " lambda-Betrieb <= 0"}, {},
     {80, {}, [](const W& v) { return v.jnLambdaBetr == 1; }}},
    {"j/n-E-S", 81, "j/J od. n/N", kAnswer, 59, kW3Group3, 1, 19, 10, 1, "", 24,
     AnswerIn(&W::jnES), kAnswerCheck},
    {"E-S", 82, "N/mm\xFD", kNumber, 60, kW3Group4, 1, 20, 3, 8, "   30.0 ", 24, NumberIn(&W::eS),
     kLimitCheck, {1, 0.0f, " E-S <= 0"}, {}, {82, {}, [](const W& v) { return v.jnES == 1; }}},
    {"j/n-Sandbett", 83, "j/J od. n/N", kAnswer, 61, kW3Group5, 1, 21, 10, 1, "", 24,
     AnswerIn(&W::jnSandbett), kAnswerCheck},
    {"f-max", 84, "mm", kNumber, 62, kW3Group5, 2, 22, 3, 8, "", 24, NumberIn(&W::fMax),
     kSettlementCheck, {}, {kNone}, {84, {}, [](const W& v) { return v.fMax != 0; }}},
    {"F-Setz", 85, "", kNumber, 63, kW3Group5, 3, 23, 3, 8, "", 24, NumberIn(&W::fSetz),
     kLimitCheck, {1, 0.99999f, " F-Setz < 1", kWithSettlement}, {},
     {86, {}, [](const W& v) { return v.fMax != 0; }}},
}};
// clang-format on
}  // namespace parameter_rows

// Every input parameter: the single source of the masks' fields and lines, the data file's
// lines, the reading and checking of the fields and the JSON inputs.
inline constexpr const std::array<Parameter, 33>& kParameters = parameter_rows::kRows;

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
