// The parameter table, the field groups with their defaults and file lines, and the values
// derived from the earth cover.
#include "data/parameter_table.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

namespace mulvorak {
namespace {

using Fields = std::vector<std::string>;

TEST(FieldGroups, NewFileDefaultsByteForByte) {
  // The Default column of the parameter table, blanks included; "" where it says empty.
  const FieldGroups g = DefaultFieldGroups();
  EXPECT_EQ(g.w1, (Fields{"210000  ", "   235  ", "", "", "    0.3 ", "    1.0 ", ""}));
  EXPECT_EQ(g.w2, (Fields{"  1000  ", "", "", "", "    1.4 ", "", "", "", "   24.0 ", "",
                          "    1.25", "    1.5 ", "    1.1 "}));
  EXPECT_EQ(g.w3Group1,
            (Fields{"", "   20.0 ", "   11.0 ", "   20.0 ", "   11.0 ", "    0.3 ", ""}));
  EXPECT_EQ(g.w3Group2, (Fields{"    0.5 "}));
  EXPECT_EQ(g.w3Group3, (Fields{""}));
  EXPECT_EQ(g.w3Group4, (Fields{"   30.0 "}));
  EXPECT_EQ(g.w3Group5, (Fields{"", "", ""}));
}

// A line array whose line n holds "L<n>", so that every copy shows where it came from.
LineArray NumberedLines() {
  LineArray lines;
  for (int n = 1; n <= kDataLines; ++n) lines[n] = "L" + std::to_string(n);
  return lines;
}

TEST(FieldGroups, FromLinesTakesTheMaskLines) {
  const FieldGroups g = FieldGroupsFromLines(NumberedLines());
  EXPECT_EQ(g.w1, (Fields{"L11", "L12", "L13", "L14", "L15", "L16", "L17"}));
  // Fields 6 and 7 of W-2 are never stored: they start empty, not with lines 36 and 37.
  EXPECT_EQ(g.w2, (Fields{"L31", "L32", "L33", "L34", "L35", "", "", "L38", "L39", "L40", "L41",
                          "L42", "L43"}));
  EXPECT_EQ(g.w3Group1, (Fields{"L51", "L52", "L53", "L54", "L55", "L56", "L57"}));
  EXPECT_EQ(g.w3Group2, (Fields{"L58"}));
  EXPECT_EQ(g.w3Group3, (Fields{"L59"}));
  EXPECT_EQ(g.w3Group4, (Fields{"L60"}));
  EXPECT_EQ(g.w3Group5, (Fields{"L61", "L62", "L63"}));
}

TEST(FieldGroups, ToLinesWritesOnlyTheMaskLines) {
  FieldGroups g = DefaultFieldGroups();
  for (int id = 0; id < kFieldGroupCount; ++id) {
    auto& fields = GroupFields(g, static_cast<FieldGroupId>(id));
    for (std::size_t i = 0; i < fields.size(); ++i) {
      fields[i] = "G" + std::to_string(id) + "F" + std::to_string(i + 1);
    }
  }
  LineArray lines = NumberedLines();
  FieldGroupsToLines(g, lines);

  auto expectedLine = [](int n) -> std::string {
    if (n >= 11 && n <= 17) return "G0F" + std::to_string(n - 10);
    if (n >= 31 && n <= 35) return "G1F" + std::to_string(n - 30);
    if (n >= 38 && n <= 43) return "G1F" + std::to_string(n - 30);  // fields 8 to 13
    if (n >= 51 && n <= 57) return "G2F" + std::to_string(n - 50);
    if (n == 58) return "G3F1";
    if (n == 59) return "G4F1";
    if (n == 60) return "G5F1";
    if (n >= 61 && n <= 63) return "G6F" + std::to_string(n - 60);
    return "L" + std::to_string(n);  // 1-10, 18-30, 36, 37, 44-50, 64-200 untouched
  };
  for (int n = 1; n <= kDataLines; ++n) EXPECT_EQ(lines[n], expectedLine(n)) << "line " << n;

  // And back: the fields stored in the lines come out as they went in.
  FieldGroups back = FieldGroupsFromLines(lines);
  back.w2[5] = g.w2[5];
  back.w2[6] = g.w2[6];
  EXPECT_EQ(back, g);
}

TEST(ParameterTable, LooksUpByLabelAndField) {
  const Parameter& gamma = FindParameter("gamma-B-H-Gw");
  EXPECT_EQ(gamma.kind, ValueKind::kUnitWeight);
  EXPECT_EQ(gamma.textEntry, 77);  // 76 is the report variant of 75
  EXPECT_EQ(gamma.fileLine, 55);
  EXPECT_EQ(&ParameterAt(FieldGroupId::kW3Group1, 5), &gamma);

  const Parameter& choice = ParameterAt(FieldGroupId::kW2, 10);
  EXPECT_EQ(choice.label, "N-variabel");
  EXPECT_EQ(choice.firstColumn, 10);
  EXPECT_EQ(choice.width, 1);
  EXPECT_EQ(ParameterAt(FieldGroupId::kW2, 6).fileLine, 0);
  EXPECT_EQ(FindParameter("F-Setz").row, 23);
}

TEST(ParameterTable, EveryGroupFieldHasOneRowAndLayout) {
  for (int id = 0; id < kFieldGroupCount; ++id) {
    const auto group = static_cast<FieldGroupId>(id);
    for (int field = 1; field <= FieldCount(group); ++field) {
      const Parameter& p = ParameterAt(group, field);
      // Numeric fields are columns 3 to 10, answers and the choice column 10 alone.
      const bool single = p.kind == ValueKind::kAnswer || p.kind == ValueKind::kChoice;
      EXPECT_EQ(p.firstColumn + p.width - 1, 10) << p.label;
      EXPECT_EQ(p.width, single ? 1 : 8) << p.label;
      EXPECT_LE(p.defaultText.size(), static_cast<std::size_t>(p.width)) << p.label;
    }
  }
}

// Each labelled row is read into a working value of its kind, no two rows into the same one,
// and a limit rule has a number to compare and a message; the unlabelled fields reach none.
TEST(ParameterTable, EveryRowReadsIntoItsOwnValueOfItsKind) {
  std::vector<float WorkingValues::*> numbers;
  std::vector<int WorkingValues::*> answers;
  for (const Parameter& p : kParameters) {
    const ValueTarget& t = p.target;
    const int targets = (t.number != nullptr) + (t.answer != nullptr) + (t.choice != nullptr);
    EXPECT_EQ(targets, p.kind == ValueKind::kUnlabelled ? 0 : 1) << p.label;
    switch (p.kind) {
      case ValueKind::kNumber:
      case ValueKind::kUnitWeight: EXPECT_NE(t.number, nullptr) << p.label; break;
      case ValueKind::kAnswer:
        EXPECT_NE(t.answer, nullptr) << p.label;
        EXPECT_EQ(p.check, FieldCheck::kAnswerCheck) << p.label;
        break;
      case ValueKind::kChoice:
        EXPECT_NE(t.choice, nullptr) << p.label;
        EXPECT_EQ(p.check, FieldCheck::kChoiceCheck) << p.label;
        break;
      case ValueKind::kUnlabelled: EXPECT_EQ(p.check, FieldCheck::kNoCheck); break;
    }
    if (p.check == FieldCheck::kLimitCheck) {
      EXPECT_NE(t.number, nullptr) << p.label;
      EXPECT_FALSE(p.limit.text.empty()) << p.label;
    }
    if (t.number != nullptr) {
      EXPECT_EQ(std::count(numbers.begin(), numbers.end(), t.number), 0) << p.label;
      numbers.push_back(t.number);
    }
    if (t.answer != nullptr) {
      EXPECT_EQ(std::count(answers.begin(), answers.end(), t.answer), 0) << p.label;
      answers.push_back(t.answer);
    }
  }
}

struct DeriveCase {
  float hF, d;
  float lambdaBetr, eS;
  const char* source;
};

TEST(DeriveLambdaBetrAndES, FollowsTheEarthCoverRuleInOrder) {
  const DeriveCase cases[] = {
      {1000.0f, 3000.0f, 0.3f, 5.5f, "W-3 edge case: cover 1000"},
      {500.0f, 3000.0f, 0.3f, 5.5f, "below 1000"},
      {2000.0f, 3000.0f, 0.4f, 17.75f, "W-3 edge case: halfway, 0.3+0.2/2, 5.5+24.5/2"},
      {3000.0f, 3000.0f, 0.5f, 30.0f, "cover equal to the diameter"},
      {4000.0f, 3000.0f, 0.5f, 30.0f, "cover above the diameter"},
      {1000.0f, 800.0f, 0.5f, 30.0f, "D 800: h-F >= D overrides the rule for h-F <= 1000"},
      {1000.0f, 1000.0f, 0.5f, 30.0f, "h-F = D = 1000: step 2 wins, no division by 0"},
      // 0.3 + 0.2 * 500 / 4000 = 0.325; 5.5 + 24.5 * 500 / 4000 = 8.5625 (hand calculation)
      {1500.0f, 5000.0f, 0.325f, 8.5625f, "interpolation"},
  };
  for (const DeriveCase& c : cases) {
    const DerivedSoilValues v = DeriveLambdaBetrAndES(c.hF, c.d);
    EXPECT_EQ(v.lambdaBetr, c.lambdaBetr) << c.source;
    EXPECT_EQ(v.eS, c.eS) << c.source;
  }
}

TEST(CalculationConstants, UnitWeightsOfWaterAndSteel) {
  WorkingValues v;
  SetCalculationConstants(v);
  EXPECT_EQ(v.gammaW, 1.0E-5f);    // 10 / 10^6 N/mm^3
  EXPECT_EQ(v.gammaSt, 7.85E-5f);  // 78.5 / 10^6 N/mm^3
}

}  // namespace
}  // namespace mulvorak
