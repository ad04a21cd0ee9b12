// The input parameters of one tank: label, explanation, unit, kind of working value, file
// line, mask field and new-file default, as one table that the masks, the data file and the
// report all read. Also the field groups of the masks and the values derived from the earth
// cover when the soil report gives none.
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

struct Parameter {
  std::string_view label;        // the screen label, e.g. "gamma-B-Erd" ("" when unlabelled)
  int textEntry;                 // explanation text of the text table at column 39 (0: none)
  std::string_view unit;         // unit text as the table gives it, code page 437 ("": none)
  ValueKind kind;
  int fileLine;                  // line of the data file (0: not stored)
  FieldGroupId group;
  int field;                     // field number within its group, from 1
  int row;                       // screen row of the field
  int firstColumn;               // numeric fields 3 to 10, answers and the choice column 10
  int width;                     // 8 for numeric fields, 1 for answers and the choice
  std::string_view defaultText;  // the field string of a new input file, blanks included
};

// In the order of the masks' fields (W-1, W-2, W-3 groups 1 to 5). "N/mm\xFD" is N/mm².
inline constexpr std::array<Parameter, 33> kParameters = {{
    {"E-I", 12, "N/mm\xFD", ValueKind::kNumber, 11, FieldGroupId::kW1, 1, 11, 3, 8, "210000  "},
    {"f-y-k-I", 13, "N/mm\xFD", ValueKind::kNumber, 12, FieldGroupId::kW1, 2, 12, 3, 8, "   235  "},
    {"r-I", 14, "mm", ValueKind::kNumber, 13, FieldGroupId::kW1, 3, 13, 3, 8, ""},
    {"t-I", 15, "mm", ValueKind::kNumber, 14, FieldGroupId::kW1, 4, 14, 3, 8, ""},
    {"c-1-I", 16, "mm", ValueKind::kNumber, 15, FieldGroupId::kW1, 5, 15, 3, 8, "    0.3 "},
    {"c-2-I", 17, "mm", ValueKind::kNumber, 16, FieldGroupId::kW1, 6, 16, 3, 8, "    1.0 "},
    {"L-A", 18, "mm", ValueKind::kNumber, 17, FieldGroupId::kW1, 7, 17, 3, 8, ""},

    {"h-F", 42, "mm", ValueKind::kNumber, 31, FieldGroupId::kW2, 1, 11, 3, 8, "  1000  "},
    {"p-B", 44, "N/mm\xFD", ValueKind::kNumber, 32, FieldGroupId::kW2, 2, 12, 3, 8, ""},
    {"p-P", 45, "N/mm\xFD", ValueKind::kNumber, 33, FieldGroupId::kW2, 3, 13, 3, 8, ""},
    {"p-Ver", 47, "N/mm\xFD", ValueKind::kNumber, 34, FieldGroupId::kW2, 4, 14, 3, 8, ""},
    {"psi", 49, "", ValueKind::kNumber, 35, FieldGroupId::kW2, 5, 15, 3, 8, "    1.4 "},
    // Lines 36 and 37 are carried through the file unchanged; these fields never reach them.
    {"", 0, "", ValueKind::kUnlabelled, 0, FieldGroupId::kW2, 6, 16, 3, 8, ""},
    {"", 0, "", ValueKind::kUnlabelled, 0, FieldGroupId::kW2, 7, 17, 3, 8, ""},
    {"d-Beton", 54, "mm", ValueKind::kNumber, 38, FieldGroupId::kW2, 8, 18, 3, 8, ""},
    {"gamma-Beton", 55, "kN/m^3", ValueKind::kUnitWeight, 39, FieldGroupId::kW2, 9, 19, 3, 8,
     "   24.0 "},
    {"N-variabel", 56, "leer; F, U, S", ValueKind::kChoice, 40, FieldGroupId::kW2, 10, 20, 10, 1,
     ""},
    {"S-E", 57, "", ValueKind::kNumber, 41, FieldGroupId::kW2, 11, 21, 3, 8, "    1.25"},
    {"S-B", 58, "", ValueKind::kNumber, 42, FieldGroupId::kW2, 12, 22, 3, 8, "    1.5 "},
    {"S-P", 59, "", ValueKind::kNumber, 43, FieldGroupId::kW2, 13, 23, 3, 8, "    1.1 "},

    {"h-Gw", 72, "mm", ValueKind::kNumber, 51, FieldGroupId::kW3Group1, 1, 11, 3, 8, ""},
    {"gamma-B-Erd", 73, "kN/m^3", ValueKind::kUnitWeight, 52, FieldGroupId::kW3Group1, 2, 12, 3,
     8, "   20.0 "},
    {"gamma-B-E-Gw", 74, "kN/m^3", ValueKind::kUnitWeight, 53, FieldGroupId::kW3Group1, 3, 13, 3,
     8, "   11.0 "},
    {"gamma-B-Hin", 75, "kN/m^3", ValueKind::kUnitWeight, 54, FieldGroupId::kW3Group1, 4, 14, 3,
     8, "   20.0 "},
    {"gamma-B-H-Gw", 77, "kN/m^3", ValueKind::kUnitWeight, 55, FieldGroupId::kW3Group1, 5, 15, 3,
     8, "   11.0 "},
    {"lambda-Einbau", 78, "", ValueKind::kNumber, 56, FieldGroupId::kW3Group1, 6, 16, 3, 8,
     "    0.3 "},
    {"j/n-lambda-Betr.", 79, "j/J od. n/N", ValueKind::kAnswer, 57, FieldGroupId::kW3Group1, 7,
     17, 10, 1, ""},
    {"lambda-Betr.", 80, "", ValueKind::kNumber, 58, FieldGroupId::kW3Group2, 1, 18, 3, 8,
     "    0.5 "},
    {"j/n-E-S", 81, "j/J od. n/N", ValueKind::kAnswer, 59, FieldGroupId::kW3Group3, 1, 19, 10, 1,
     ""},
    {"E-S", 82, "N/mm\xFD", ValueKind::kNumber, 60, FieldGroupId::kW3Group4, 1, 20, 3, 8,
     "   30.0 "},
    {"j/n-Sandbett", 83, "j/J od. n/N", ValueKind::kAnswer, 61, FieldGroupId::kW3Group5, 1, 21, 10,
     1, ""},
    {"f-max", 84, "mm", ValueKind::kNumber, 62, FieldGroupId::kW3Group5, 2, 22, 3, 8, ""},
    {"F-Setz", 85, "", ValueKind::kNumber, 63, FieldGroupId::kW3Group5, 3, 23, 3, 8, ""},
}};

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
inline constexpr float kGammaW = static_cast<float>(10.0 / 1e6);    // gamma-W
inline constexpr float kGammaSt = static_cast<float>(78.5 / 1e6);  // gamma-St
void SetCalculationConstants(WorkingValues& values);

}  // namespace mulvorak
