// The confirmation of masks W-1 to W-3: conversions, the checks in their order, the messages
// with the numbers they show, rows and start fields, the restores of passing checks, and the
// batch chain.
#include "data/mask_checks.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/number_format.hpp"
#include "data/parameter_table.hpp"

namespace mulvorak {
namespace {

using Fields = std::vector<std::string>;
using enum MaskMessage;

// What a case expects: no failure, or the failure's message, row, start field and the number
// of checks that passed (and restored) before it, and for a message that shows a number its
// free-format text.
struct Expect {
  std::optional<MaskMessage> message;  // nullopt: the confirmation passes
  int row = 0;
  int startField = 0;
  int restores = 0;  // passes before the failure, or all passes
  std::string shown = {};
};

// One group's confirmation as the masks run it (fields raised in place where they are
// lvalues).
MaskOutcome Confirm(FieldGroupId group, Fields& fields, WorkingValues& v) {
  // Drops the settlementBlock that ConfirmGroup also returns, which is why the test of group 5
  // calls ConfirmGroup itself.
  return ConfirmGroup(group, fields, v).outcome;
}
// Takes a temporary list such as {"0.45    "}. The named parameter is an lvalue in the body, so
// the call reaches the overload above instead of recursing; a raised answer is lost with the
// temporary.
MaskOutcome Confirm(FieldGroupId group, Fields&& fields, WorkingValues& v) {
  return Confirm(group, fields, v);
}

Expect Pass(int restores) { return {std::nullopt, 0, 0, restores}; }

void ExpectOutcome(FieldGroupId group, const MaskOutcome& got, const Expect& want,
                   const std::string& name) {
  EXPECT_EQ(got.restores, want.restores) << name;
  if (!want.message) {
    EXPECT_FALSE(got.failure.has_value()) << name << ": row " << got.failure->row;
    return;
  }
  ASSERT_TRUE(got.failure.has_value()) << name;
  EXPECT_EQ(got.failure->message, *want.message) << name;
  EXPECT_EQ(got.failure->group, group) << name;
  EXPECT_EQ(got.failure->row, want.row) << name;
  EXPECT_EQ(got.failure->startField, want.startField) << name;
  EXPECT_EQ(got.failure->restoresBefore, want.restores) << name;
  if (!want.shown.empty()) {
    EXPECT_EQ(FreeFormat(got.failure->number), want.shown) << name;
  }
}

// The example tank: r-I 1250, t-I 8, c-1-I 0.3, c-2-I 1.0, h-F 1000, defaults elsewhere.
Fields ExampleW1() {
  return {"210000  ", "   235  ", "1250    ", "8       ", "    0.3 ", "    1.0 ", "        "};
}
Fields ExampleW2() {
  Fields f = DefaultFieldGroups().w2;
  for (std::size_t i = 0; i < f.size(); ++i) f[i] = AcceptedFieldText(f[i], i == 9 ? 1 : 8);
  return f;
}

struct W1Case {
  const char* name;
  std::vector<std::pair<int, std::string>> changes;  // field (from 1), text
  Expect expect;
};

TEST(ConfirmW1, ChecksInOrder) {
  const W1Case cases[] = {
      {"example tank", {}, Pass(4)},
      {"new file: r-I and t-I empty", {{3, ""}, {4, ""}}, {kLimit, 13, 3, 2}},
      {"negative E-I fails first", {{1, "-5"}}, {kLimit, 11, 1, 0}},
      {"E-I 0 does not exceed 0", {{1, "0"}, {3, ""}}, {kLimit, 11, 1, 0}},
      {"the smallest E-I above 0 passes", {{1, "1.5E-45"}}, Pass(4)},
      {"f-y-k-I empty", {{2, ""}}, {kLimit, 12, 2, 1}},
      {"t-eff-I exactly 0 shows blank, digit, blank",
       {{4, "1"}, {5, "0.5"}, {6, "0.5"}},
       {kNoEffectiveWall, 14, 4, 3, " 0 "}},
      {"negative t-eff-I in free format",
       {{4, "1"}},  // 1 - 0.3 - 1.0
       {kNoEffectiveWall, 14, 4, 3, "-.3 "}},
      {"L-A, c-1-I and c-2-I are not checked", {{5, "-1"}, {6, "-2"}, {7, "-3"}}, Pass(4)},
  };
  for (const W1Case& c : cases) {
    Fields fields = ExampleW1();
    for (const auto& [field, text] : c.changes) fields[static_cast<std::size_t>(field - 1)] = text;
    WorkingValues v;
    ExpectOutcome(FieldGroupId::kW1, Confirm(FieldGroupId::kW1, fields, v), c.expect, c.name);
  }
}

// 8 - 3.4E+38 - 3.402823E+38 (1E+39 reads as the largest float) is below the float range:
// the message shows the difference, not an infinity. It is 2 characters wider than its box;
// the screen cuts it at column 80, inside the saved area.
TEST(ConfirmW1, TEffIBeyondTheFloatRangeIsShownByItsDigits) {
  Fields fields = ExampleW1();
  fields[4] = "3.4e38";
  fields[5] = "1e39";
  WorkingValues v;
  const MaskOutcome out = Confirm(FieldGroupId::kW1, fields, v);
  ASSERT_TRUE(out.failure.has_value());
  EXPECT_EQ(out.failure->message, kNoEffectiveWall);
  EXPECT_EQ(FreeFormat(out.failure->number), "-6.802823E+38 ");
  EXPECT_EQ(out.failure->row, 14);
}

TEST(ConfirmW1, DerivesTEffIAndD) {
  WorkingValues v;
  Fields fields = ExampleW1();
  fields[3] = "5";
  ASSERT_TRUE(Confirm(FieldGroupId::kW1, fields, v).Passed());
  // 0.3 has no exact binary form, so this needs a tolerance; 2 * 1250 is exact and can be compared
  // for equality.
  EXPECT_NEAR(v.tEffI, 3.7, 1e-6);  // 5 - 0.3 - 1.0
  EXPECT_EQ(v.d, 2500.0f);          // 2 r-I
  EXPECT_EQ(v.lA, 0.0f);

  // t-eff-I is kept when its check fails; D keeps its earlier value.
  fields[3] = "1";
  fields[4] = "0.5";
  fields[5] = "0.5";
  // A marker that no derivation gives here: had D been set before the check of t-eff-I, it would
  // be 2500 again.
  v.d = 77.0f;
  EXPECT_FALSE(Confirm(FieldGroupId::kW1, fields, v).Passed());
  EXPECT_EQ(v.tEffI, 0.0f);
  EXPECT_EQ(v.d, 77.0f);
}

struct W2Case {
  const char* name;
  std::vector<std::pair<int, std::string>> changes;
  Expect expect;
};

TEST(ConfirmW2, ChecksInOrder) {
  // Passes of the defaults: h-F and S-E, S-B, S-P; the choice check restores nothing.
  const W2Case cases[] = {
      {"defaults", {}, Pass(4)},
      {"h-F 999.999 fails", {{1, "999.999"}}, {kLimit, 11, 1, 0}},
      {"overpressure without test pressure", {{2, "0.05"}}, {kOverpressurePair, 13, 3, 1}},
      {"overpressure with equal test pressure", {{2, "0.05"}, {3, "0.05"}}, Pass(5)},
      {"underpressure with test pressure 0",
       {{2, "-0.005"}, {3, "0"}},
       {kUnderpressurePair, 13, 3, 1}},
      {"underpressure with equal test pressure", {{2, "-0.005"}, {3, "-0.005"}}, Pass(5)},
      {"underpressure with a larger one", {{2, "-0.005"}, {3, "-0.01"}}, Pass(5)},
      {"p-B 0 skips the pressure checks", {{3, "-5"}}, Pass(4)},
      {"p-Ver 0 skips psi", {{5, ""}}, Pass(4)},
      {"psi 0.99999 does not exceed 0.99999", {{4, "0.01"}, {5, "0.99999"}}, {kLimit, 15, 5, 1}},
      {"psi 1 with traffic load", {{4, "0.01"}, {5, "1"}}, Pass(5)},
      {"slab without unit weight", {{8, "200"}, {9, "0"}}, {kLimit, 19, 9, 1}},
      {"no slab skips its unit weight", {{9, "0"}}, Pass(4)},
      {"choice x", {{10, "x"}}, {kChoice, 20, 10, 1}},
      {"choice empty (no editor padded it)", {{10, ""}}, {kChoice, 20, 10, 1}},
      {"choice lower-case u", {{10, "u"}}, Pass(4)},
      {"S-E 1 exceeds 0.99999", {{11, "1"}}, Pass(4)},
      {"S-E 0.9", {{11, "0.9"}}, {kLimit, 21, 11, 1}},
      {"S-B 0.9", {{12, "0.9"}}, {kLimit, 22, 12, 2}},
      {"S-P 0.9", {{13, "0.9"}}, {kLimit, 23, 13, 3}},
      {"all optional checks apply", {{2, "0.05"}, {3, "0.1"}, {4, "0.01"}, {8, "200"}}, Pass(7)},
  };
  for (const W2Case& c : cases) {
    Fields fields = ExampleW2();
    for (const auto& [field, text] : c.changes) fields[static_cast<std::size_t>(field - 1)] = text;
    WorkingValues v;
    ExpectOutcome(FieldGroupId::kW2, Confirm(FieldGroupId::kW2, fields, v), c.expect, c.name);
  }
}

TEST(ConfirmW2, ConvertsFieldsAndRaisesTheChoice) {
  Fields fields = ExampleW2();
  fields[5] = "junk";  // the unlabelled fields are never read
  fields[9] = "s";
  WorkingValues v;
  ASSERT_TRUE(Confirm(FieldGroupId::kW2, fields, v).Passed());
  EXPECT_EQ(fields[9], "S");
  EXPECT_EQ(v.nVariabel, 'S');
  EXPECT_EQ(v.hF, 1000.0f);
  // 1 kN/m^3 is 1000 N on 1E9 mm^3, or 1E-6 N/mm^3, so 24.0 becomes 2.4E-5. The comparison is
  // exact: the conversion must end on this very float.
  EXPECT_EQ(v.gammaBeton, 2.4E-5f);  // 24.0 kN/m^3
  EXPECT_EQ(v.sE, 1.25f);

  // A failing check before the choice leaves field 10 as typed.
  fields[0] = "500";
  fields[9] = "f";
  // Cleared because it still holds 'S' from the pass above; a blank afterwards proves that the
  // failing h-F of 500 stopped the confirmation before the choice.
  v.nVariabel = ' ';
  EXPECT_FALSE(Confirm(FieldGroupId::kW2, fields, v).Passed());
  EXPECT_EQ(fields[9], "f");
  EXPECT_EQ(v.nVariabel, ' ');
}

struct W3Case {
  const char* name;
  std::vector<std::pair<int, std::string>> changes;
  Expect expect;
};

TEST(ConfirmW3Group1, ChecksInOrder) {
  // h-F 1000 and D 2500; with no groundwater checks 3 and 5 do not apply.
  const W3Case cases[] = {
      {"defaults: empty answer", {}, {kYesNo, 17, 7, 4}},
      {"answer n", {{7, "n"}}, Pass(5)},
      {"h-Gw = h-F + D passes", {{1, "3500"}, {7, "N"}}, Pass(7)},
      {"1 mm more shows the sum", {{1, "3501"}}, {kWaterAboveCover, 11, 1, 0, " 3500 "}},
      // 3500.0003 reads as the next float above 3500: the comparison is in single precision.
      {"one float step more fails", {{1, "3500.0003"}}, {kWaterAboveCover, 11, 1, 0, " 3500 "}},
      {"gamma-B-Erd 0", {{2, "0"}}, {kLimit, 12, 2, 1}},
      {"water above the crown needs gamma-B-E-Gw", {{1, "2600"}, {3, "0"}}, {kLimit, 13, 3, 2}},
      {"water up to D does not", {{1, "2500"}, {3, "0"}, {7, "J"}}, Pass(6)},
      {"any water needs gamma-B-H-Gw", {{1, "1000"}, {5, ""}}, {kLimit, 15, 5, 3}},
      {"no water skips both", {{3, "0"}, {5, "0"}, {7, "N"}}, Pass(5)},
      {"gamma-B-Hin 0", {{4, "0"}}, {kLimit, 14, 4, 2}},
      {"lambda-Einbau 0", {{6, "0"}}, {kLimit, 16, 6, 3}},
      {"answer x", {{7, "x"}}, {kYesNo, 17, 7, 4}},
  };
  for (const W3Case& c : cases) {
    Fields fields = DefaultFieldGroups().w3Group1;
    for (const auto& [field, text] : c.changes) fields[static_cast<std::size_t>(field - 1)] = text;
    WorkingValues v;
    v.hF = 1000.0f;
    v.d = 2500.0f;
    ExpectOutcome(FieldGroupId::kW3Group1, Confirm(FieldGroupId::kW3Group1, fields, v), c.expect,
                  c.name);
  }
}

TEST(ConfirmW3Group1, ConvertsUnitWeightsAndTheAnswer) {
  Fields fields = DefaultFieldGroups().w3Group1;
  // The default answer is empty and would fail as the last check.
  fields[6] = "j";
  WorkingValues v;
  v.hF = 1000.0f;
  v.d = 2500.0f;
  ASSERT_TRUE(Confirm(FieldGroupId::kW3Group1, fields, v).Passed());
  EXPECT_EQ(fields[6], "J");
  EXPECT_EQ(v.jnLambdaBetr, 1);
  EXPECT_EQ(v.gammaBErd, 2.0E-5f);  // 20.0 kN/m^3
  EXPECT_EQ(v.gammaBEGw, 1.1E-5f);  // 11.0 kN/m^3
  EXPECT_EQ(v.lambdaEinbau, 0.3f);
}

TEST(ConfirmW3, TypedOrDerivedSoilValues) {
  WorkingValues v;
  v.hF = 2000.0f;
  v.d = 3000.0f;
  ExpectOutcome(FieldGroupId::kW3Group2, Confirm(FieldGroupId::kW3Group2, {"0       "}, v),
                {kLimit, 18, 1, 0}, "lambda-Betr. 0");
  ExpectOutcome(FieldGroupId::kW3Group2, Confirm(FieldGroupId::kW3Group2, {"0.45    "}, v), Pass(1),
                "lambda-Betr. typed");
  EXPECT_EQ(v.lambdaBetr, 0.45f);
  ExpectOutcome(FieldGroupId::kW3Group4, Confirm(FieldGroupId::kW3Group4, {"-1      "}, v),
                {kLimit, 20, 1, 0}, "E-S -1");
  ExpectOutcome(FieldGroupId::kW3Group4, Confirm(FieldGroupId::kW3Group4, {"12      "}, v), Pass(1),
                "E-S typed");
  EXPECT_EQ(v.eS, 12.0f);

  // The answer "N": derived from h-F 2000 and D 3000 (0.4 and 17.75 halfway).
  DeriveLambdaBetr(v);
  DeriveES(v);
  EXPECT_EQ(v.lambdaBetr, 0.4f);
  EXPECT_EQ(v.eS, 17.75f);

  Fields answer = {"n"};
  ExpectOutcome(FieldGroupId::kW3Group3, Confirm(FieldGroupId::kW3Group3, answer, v), Pass(1),
                "j/n-E-S n");
  EXPECT_EQ(answer[0], "N");
  EXPECT_EQ(v.jnES, 0);
  answer = {" "};
  ExpectOutcome(FieldGroupId::kW3Group3, Confirm(FieldGroupId::kW3Group3, answer, v),
                {kYesNo, 19, 1, 0}, "j/n-E-S blank");
}

struct Group5Case {
  const char* name;
  float lA;
  Fields fields;
  Expect expect;
  // The block is reported beside the outcome and not as a failure: such a case expects Pass(1)
  // together with true.
  bool block;
  float fSetz;  // F-Setz after the confirmation
};

TEST(ConfirmW3Group5, SettlementRule) {
  const Group5Case cases[] = {
      {"no settlement, empty F-Setz becomes 1",
       0.0f,
       {"N", "        ", "        "},
       Pass(1),
       false,
       1.0f},
      {"no settlement, F-Setz 0.5 raised without a check",
       0.0f,
       {"N", "0", "0.5"},
       Pass(1),
       false,
       1.0f},
      {"settlement without L-A blocks", 0.0f, {"N", "10", ""}, Pass(1), true, 0.0f},
      {"F-Setz 0.5 with settlement", 12000.0f, {"J", "10", "0.5"}, {kLimit, 23, 3, 1}, false, 0.5f},
      {"F-Setz 0.99999 does not exceed 0.99999",
       12000.0f,
       {"N", "10", "0.99999"},
       {kLimit, 23, 3, 1},
       false,
       0.99999f},
      {"F-Setz 1.2 passes unchanged", 12000.0f, {"N", "10", "1.2"}, Pass(2), false, 1.2f},
      {"empty sand-bed answer", 12000.0f, {"", "10", "1.2"}, {kYesNo, 21, 1, 0}, false, -7.0f},
  };
  for (const Group5Case& c : cases) {
    Fields fields = c.fields;
    WorkingValues v;
    v.lA = c.lA;
    v.fSetz = -7.0f;  // shows whether F-Setz was read
    const GroupOutcome out = ConfirmGroup(FieldGroupId::kW3Group5, fields, v);
    ExpectOutcome(FieldGroupId::kW3Group5, out.outcome, c.expect, c.name);
    EXPECT_EQ(out.settlementBlock, c.block) << c.name;
    EXPECT_EQ(v.fSetz, c.fSetz) << c.name;
  }
}

// The example tank's file lines: r-I 1250, t-I 8, answers N, the rest defaults.
LineArray ExampleLines() {
  LineArray lines;
  FieldGroups g = DefaultFieldGroups();
  g.w1[2] = "1250";
  g.w1[3] = "8";
  g.w3Group1[6] = "N";
  g.w3Group3[0] = "N";
  g.w3Group5[0] = "N";
  FieldGroupsToLines(g, lines);
  return lines;
}

TEST(ConfirmAllMasks, ExampleTankPassesWithTheDerivations) {
  WorkingValues v;
  ASSERT_FALSE(ConfirmAllMasks(ExampleLines(), v).has_value());
  EXPECT_EQ(v.d, 2500.0f);
  EXPECT_EQ(v.nVariabel, ' ');    // the empty line 40 is a blank once accepted
  EXPECT_EQ(v.lambdaBetr, 0.3f);  // derived: h-F 1000
  EXPECT_EQ(v.eS, 5.5f);
  EXPECT_EQ(v.fSetz, 1.0f);
  EXPECT_EQ(v.gammaW, 1.0E-5f);
  EXPECT_EQ(v.gammaSt, 7.85E-5f);
}

// The failure the batch chain reports: its field group, the field's label, the message, the
// field and its row.
struct BatchFailure {
  FieldGroupId group;
  const char* label;
  MaskMessage message;
  int field;
  int row;
};

struct BatchCase {
  const char* name;
  std::vector<std::pair<int, std::string>> lines;  // line, text
  std::optional<BatchFailure> expect;
};

TEST(ConfirmAllMasks, ReportsTheFirstFailureWithItsScreen) {
  const BatchCase cases[] = {
      {"new file", {{13, ""}, {14, ""}}, BatchFailure{FieldGroupId::kW1, "r-I", kLimit, 3, 13}},
      {"thin earth cover", {{31, "999"}}, BatchFailure{FieldGroupId::kW2, "h-F", kLimit, 1, 11}},
      {"typed lambda-Betr. 0",
       {{57, "J"}, {58, "0"}},
       BatchFailure{FieldGroupId::kW3Group2, "lambda-Betr.", kLimit, 1, 18}},
      {"typed E-S 0",
       {{59, "J"}, {60, ""}},
       BatchFailure{FieldGroupId::kW3Group4, "E-S", kLimit, 1, 20}},
      {"F-Setz below 1",
       {{17, "12000"}, {62, "10"}, {63, "0.5"}},
       BatchFailure{FieldGroupId::kW3Group5, "F-Setz", kLimit, 3, 23}},
      {"settlement block",
       {{62, "10"}},
       BatchFailure{FieldGroupId::kW3Group5, "f-max", kSettlementWithoutLA, 2, 22}},
      {"a comma is a decimal point as in the editor",
       {{31, "999,5"}},
       BatchFailure{FieldGroupId::kW2, "h-F", kLimit, 1, 11}},
      {"a field longer than 8 is cut: 999 and no more",
       {{31, "999     5000"}},
       BatchFailure{FieldGroupId::kW2, "h-F", kLimit, 1, 11}},
      {"lines 36 and 37 are not read", {{36, "x"}, {37, "y"}}, std::nullopt},
  };
  for (const BatchCase& c : cases) {
    LineArray lines = ExampleLines();
    for (const auto& [line, text] : c.lines) lines[line] = text;
    WorkingValues v;
    const std::optional<MaskFailure> got = ConfirmAllMasks(lines, v);
    ASSERT_EQ(got.has_value(), c.expect.has_value()) << c.name;
    if (!got) continue;
    EXPECT_EQ(got->group, c.expect->group) << c.name;
    EXPECT_EQ(ParameterAt(got->group, got->startField).label, c.expect->label) << c.name;
    EXPECT_EQ(got->message, c.expect->message) << c.name;
    EXPECT_EQ(got->startField, c.expect->field) << c.name;
    EXPECT_EQ(got->row, c.expect->row) << c.name;
  }
}

TEST(ConfirmAllMasks, TypedSoilValuesAndSettlement) {
  LineArray lines = ExampleLines();
  // Needed with the f-max of 10 below; without L-A the settlement would block the chain.
  lines[17] = "12000";
  lines[57] = "j";
  lines[58] = "0,45";
  lines[59] = "J";
  lines[60] = "12";
  lines[62] = "10";
  lines[63] = "1.2";
  WorkingValues v;
  ASSERT_FALSE(ConfirmAllMasks(lines, v).has_value());
  EXPECT_EQ(v.jnLambdaBetr, 1);
  // The typed value and not the 0.3 that the same tank gets when it is derived; likewise E-S is 12
  // and not 5.5.
  EXPECT_EQ(v.lambdaBetr, 0.45f);
  EXPECT_EQ(v.jnES, 1);
  EXPECT_EQ(v.eS, 12.0f);
  EXPECT_EQ(v.fMax, 10.0f);
  EXPECT_EQ(v.fSetz, 1.2f);
  // The answer is raised in the chain's own fields, so a caller can still write its lines back as
  // they were typed.
  EXPECT_EQ(lines[57], "j");  // the caller's lines are not changed
}

}  // namespace
}  // namespace mulvorak
