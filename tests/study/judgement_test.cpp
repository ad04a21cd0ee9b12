// The judgement of a run: a failed check fails with its field and words; otherwise the run
// passes exactly when every computed ratio (alpha-axial included) is at most 1, and the
// largest ratio governs with its load case and location.
#include "study/judgement.hpp"

#include <gtest/gtest.h>

#include <string>

#include "common/example_tank.hpp"

namespace mulvorak {
namespace {

using testing::ExampleTankLines;

// The example tank's run (every load case, sand bed, settlement) with every ratio set to
// `base`; the ratio of index `index` is then set to `value` at `loc`.
InputChainResult RunWithRatios(float base, int index, float value, Location loc) {
  InputChainResult run = RunInputChain(ExampleTankLines());
  EXPECT_TRUE(run.Passed());
  VerificationResult& v = run.results()->verification;
  CaseVerification* cases[] = {&*v.cases[LoadCase::ED], &*v.cases[LoadCase::EZ],
                               &*v.cases[LoadCase::NB], &*v.cases[LoadCase::DB],
                               &*v.cases[LoadCase::WD]};
  for (CaseVerification* c : cases) {
    c->alphaM = c->alphaMb = base;
    c->governingM.loc = c->governingMb.loc = Location::Ulme;
  }
  v.buckling->alphaAxial = base;
  if (index == kAlphaAxial) {
    v.buckling->alphaAxial = value;
    v.buckling->loc = loc;
  } else {
    CaseVerification& c = *cases[index / 2];
    (index % 2 == 0 ? c.alphaM : c.alphaMb) = value;
    (index % 2 == 0 ? c.governingM : c.governingMb).loc = loc;
  }
  return run;
}

TEST(Judgement, EveryComputedRatioCountsAndTheLargestGoverns) {
  struct Case {
    const char* what;
    int index;
    float value;
    bool passes;
  };
  const Case cases[] = {
      {"alpha-ED-m above 1", 0, 1.0001f, false},
      {"alpha-EZ-mb above 1", 3, 1.5f, false},
      {"alpha-NB-mb exactly 1 passes", 5, 1.0f, true},
      {"alpha-DB-m above 1", 6, 1.01f, false},
      {"alpha-WD-mb above 1", 9, 2.0f, false},
      {"alpha-axial above 1", kAlphaAxial, 1.2f, false},
      {"alpha-axial largest but below 1", kAlphaAxial, 0.9f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Judgement j = Judge(RunWithRatios(0.5f, c.index, c.value, Location::Sohle));
    EXPECT_EQ(j.passes, c.passes);
    ASSERT_TRUE(j.maxRatio);
    EXPECT_EQ(*j.maxRatio, c.value);
    EXPECT_EQ(j.ratioIndex, c.index);
    EXPECT_EQ(j.location, Location::Sohle);
    EXPECT_EQ(j.message, "");
  }
  // Of equal largest ratios the first governs: alpha-ED-m comes before alpha-NB-mb.
  const Judgement tie = Judge(RunWithRatios(0.7f, 5, 0.7f, Location::First));
  EXPECT_TRUE(tie.passes);
  EXPECT_EQ(tie.ratioIndex, 0);
  EXPECT_EQ(tie.location, Location::Ulme);
}

TEST(Judgement, RatiosThatWereNotComputedDoNotCount) {
  InputChainResult run = RunWithRatios(0.5f, 4, 0.6f, Location::First);
  VerificationResult& v = run.results()->verification;
  // Left over in cases that the calculation did not have: they must not be read.
  v.cases[LoadCase::ED]->alphaM = v.cases[LoadCase::DB]->alphaMb = v.cases[LoadCase::WD]->alphaM =
      v.buckling->alphaAxial = 3.0f;
  v.cases[LoadCase::ED].reset();
  v.cases[LoadCase::DB].reset();
  v.cases[LoadCase::WD].reset();
  v.buckling.reset();
  const RatioColumns columns = RatiosOf(v);
  for (int i : {0, 1, 6, 7, 8, 9, kAlphaAxial}) EXPECT_FALSE(columns[i]) << kRatioLabels[i];
  const Judgement j = Judge(run);
  EXPECT_TRUE(j.passes);
  EXPECT_EQ(*j.maxRatio, 0.6f);
  EXPECT_EQ(kRatioLabels[j.ratioIndex], "alpha-NB-m");
  EXPECT_EQ(RatioCase(j.ratioIndex), "NB");
  EXPECT_EQ(RatioCase(kAlphaAxial), "");
}

// The verdict's words name the largest ratio as W10's row shows it (its picture, without
// the blanks before it), its check, its load case but for alpha-axial, and its location; or
// the failed check with its mask, field and words.
TEST(Judgement, TheVerdictInWords) {
  struct Case {
    int index;
    float value;
    const char* words;
  };
  const Case cases[] = {
      {3, 0.7289f, "Nachweis erf\x81llt: gr\x94\xE1te Ausnutzung 0.729 (alpha-EZ-mb, EZ, Sohle)"},
      {kAlphaAxial, 1.5234f,
       "Nachweis NICHT erf\x81llt: gr\x94\xE1te Ausnutzung 1.523 (alpha-axial, Sohle)"},
      // 0.1235f is 0.12349999...: the picture rounds its seven digits, as the row does.
      {4, 0.1235f, "Nachweis erf\x81llt: gr\x94\xE1te Ausnutzung 0.124 (alpha-NB-m, NB, Sohle)"},
      // Too wide for the picture: in full after "%", of its seven significant digits.
      {9, 12345.678f,
       "Nachweis NICHT erf\x81llt: gr\x94\xE1te Ausnutzung %12345.680 (alpha-WD-mb, WD, Sohle)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.words);
    const Judgement j = Judge(RunWithRatios(0.1f, c.index, c.value, Location::Sohle));
    EXPECT_EQ(VerdictWords(j), c.words);
  }
  const Judgement passing = Judge(RunWithRatios(0.1f, 3, 0.7289f, Location::Sohle));
  EXPECT_EQ(VerdictWords(passing, ", "),
            "Nachweis erf\x81llt, gr\x94\xE1te Ausnutzung 0.729 (alpha-EZ-mb, EZ, Sohle)");

  LineArray lines = ExampleTankLines();
  SetInputField(lines, "r-I", "0");
  EXPECT_EQ(VerdictWords(Judge(RunInputChain(lines))),
            "Nachweis NICHT erf\x81llt: Pr\x81"
            "fung nicht bestanden (Men\x81 W-1, r-I): r-I <= 0 ; "
            "richtigen Wert eingeben");
}

TEST(Judgement, AFailedCheckFailsWithItsFieldAndWords) {
  struct Case {
    const char* label;
    const char* text;
    const char* screen;
    const char* field;
    const char* message;  // the words without their framing blanks; "..." the value
  };
  const Case cases[] = {
      {"r-I", "0", "W-1", "r-I", "r-I <= 0 ; richtigen Wert eingeben"},
      {"h-F", "999", "W-2", "h-F", "h-F < 1000 ; richtigen Wert eingeben"},
      {"t-I", "2", "W-1", "t-I", "beta > 50.000 ( =...); die Wanddicke muss erh\x94ht werden"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    LineArray lines = ExampleTankLines();
    SetInputField(lines, c.label, c.text);
    const Judgement j = Judge(RunInputChain(lines));
    EXPECT_FALSE(j.passes);
    EXPECT_FALSE(j.maxRatio);
    EXPECT_EQ(j.screen, c.screen);
    EXPECT_EQ(j.field, c.field);
    const std::string expected = c.message;
    const auto dots = expected.find("...");
    if (dots == std::string::npos) {
      EXPECT_EQ(j.message, expected);
    } else {
      EXPECT_EQ(j.message.substr(0, dots), expected.substr(0, dots));
      EXPECT_TRUE(j.message.ends_with(expected.substr(dots + 3))) << j.message;
      EXPECT_GT(j.message.size(), expected.size() - 3);
    }
  }
}

}  // namespace
}  // namespace mulvorak
