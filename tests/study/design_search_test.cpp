// The design search: the answer from the pattern of passing candidates, and the default
// search of the example tank against the judgement of each candidate computed on its own.
#include "study/design_search.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "common/example_tank.hpp"

namespace mulvorak {
namespace {

using testing::ExampleTankLines;

std::vector<DesignCandidate> Pattern(const std::string& passes) {
  std::vector<DesignCandidate> candidates(passes.size());
  for (std::size_t i = 0; i < passes.size(); ++i) candidates[i].judgement.passes = passes[i] == '+';
  return candidates;
}

TEST(DesignSearch, TheAnswerIsWhereThePassingRunFromTheSafeEndBegins) {
  struct Case {
    const char* label;
    const char* passes;  // "+" passes, "-" fails, by ascending value
    std::optional<std::size_t> answer;
  };
  const Case cases[] = {
      {"t-I", "--++", 2},
      {"t-I", "++++", 0},
      {"t-I", "-+-+", 3},  // a passing value below a failing one is no answer
      {"t-I", "++-", std::nullopt},
      {"t-I", "", std::nullopt},
      {"h-F", "++-+", 1},  // searching upwards: the last before the first failure
      {"h-F", "+++", 2},
      {"h-F", "-++", std::nullopt},
      {"p-Ver", "+-", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.label) + " " + c.passes);
    EXPECT_EQ(DesignAnswer(c.label, Pattern(c.passes)), c.answer);
  }
}

// Every default candidate is a multiple of its step: the wall from the first plate that
// leaves t-eff-I > 0, the cover from 1000 mm, the traffic load from 0; a step given in place
// of the default one moves the start to its own multiples.
TEST(DesignSearch, TheDefaultCandidatesAreMultiplesOfTheirStep) {
  struct Case {
    const char* label;
    const char* c1;
    const char* c2;
    std::optional<double> step;
    double from, to, stepTaken;
  };
  const Case cases[] = {
      {"t-I", "0.3", "1.0", std::nullopt, 1.5, 50, 0.5},
      {"t-I", "0.3", "1.2", std::nullopt, 2.0, 50, 0.5},  // 1.5 would leave no wall
      {"t-I", "0.3", "4.2", std::nullopt, 5.0, 50, 0.5},  // 4.5 in floats is 4.4999998
      {"t-I", "", "", std::nullopt, 0.5, 50, 0.5},
      {"t-I", "0.3", "1.0", 1.0, 2.0, 50, 1.0},
      {"t-I", "0.3", "1.0", 0.0, 1.5, 50, 0.5},  // a step of 0 is refused later, by the axis
      {"h-F", "0.3", "1.0", std::nullopt, 1000, 10000, 250},
      {"h-F", "0.3", "1.0", 300.0, 1200, 10000, 300},
      {"p-Ver", "0.3", "1.0", std::nullopt, 0, 0.2, 0.005},
      {"p-Ver", "0.3", "1.0", 0.007, 0, 0.2, 0.007},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.label) + " c-1-I " + c.c1 + " c-2-I " + c.c2);
    LineArray lines = ExampleTankLines();
    SetInputField(lines, "c-1-I", c.c1);
    SetInputField(lines, "c-2-I", c.c2);
    const StudyRange r = DefaultDesignRange(lines, c.label, c.step);
    EXPECT_DOUBLE_EQ(r.from, c.from);
    EXPECT_EQ(r.to, c.to);
    EXPECT_EQ(r.step, c.stepTaken);
  }
}

// The example tank without its settlement, so that thick walls pass.
LineArray WithoutSettlement() {
  LineArray lines = ExampleTankLines();
  SetInputField(lines, "f-max", "");
  return lines;
}

TEST(DesignSearch, TheDefaultWallSearchOfTheExampleTank) {
  const LineArray lines = WithoutSettlement();
  const StudyRange range = DefaultDesignRange(lines, "t-I");
  const auto axis = MakeStudyAxis(lines, "t-I", range);
  ASSERT_TRUE(std::holds_alternative<StudyAxis>(axis));
  const DesignSearch search = RunDesignSearch(lines, std::get<StudyAxis>(axis), 4);

  // The plates from the first multiple of 0.5 above c-1-I 0.3 + c-2-I 1.0 up to 50 mm.
  ASSERT_EQ(search.candidates.size(), 98u);
  EXPECT_EQ(search.candidates.front().text, "1.5");
  EXPECT_EQ(search.candidates[1].text, "2");
  EXPECT_EQ(search.candidates.back().text, "50");
  ASSERT_TRUE(search.answer);
  for (std::size_t k = 0; k < search.candidates.size(); ++k) {
    const DesignCandidate& c = search.candidates[k];
    SCOPED_TRACE(c.text);
    LineArray variant = lines;
    SetInputField(variant, "t-I", c.text);
    const InputChainResult run = RunInputChain(variant);
    EXPECT_EQ(run.values.tI, c.value);
    const Judgement alone = Judge(run);
    EXPECT_EQ(c.judgement.passes, alone.passes);
    EXPECT_EQ(c.judgement.maxRatio, alone.maxRatio);
    EXPECT_EQ(c.judgement.message, alone.message);
    if (k >= *search.answer) {
      EXPECT_TRUE(c.judgement.passes);
    }
  }
  EXPECT_FALSE(search.candidates[*search.answer - 1].judgement.passes);
  // The thin walls fail the wall checks of the computation, not a ratio.
  EXPECT_FALSE(search.candidates.front().judgement.maxRatio);
  EXPECT_EQ(search.candidates.front().judgement.field, "t-I");

  // With the settlement of 10 mm even the thickest wall fails the buckling check.
  const DesignSearch settled = RunDesignSearch(ExampleTankLines(), std::get<StudyAxis>(axis), 1);
  EXPECT_FALSE(settled.answer);
  EXPECT_EQ(kRatioLabels[settled.candidates.back().judgement.ratioIndex], "alpha-axial");
  EXPECT_GT(*settled.candidates.back().judgement.maxRatio, 1.0f);
}

}  // namespace
}  // namespace mulvorak
