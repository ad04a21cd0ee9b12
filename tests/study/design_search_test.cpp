// The design search: the answer from the pattern of passing candidates, and the default
// search of the example tank against the judgement of each candidate computed on its own.
#include "study/design_search.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <string>
#include <utility>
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

// The cover of a tank in ground water: each candidate is "u r" with u the uplift (+ holds,
// - fails, ? not computed: a failed mask check) and r the ring (+ holds, - a ratio above 1,
// x a failed check of the calculation).
std::vector<DesignCandidate> UpliftPattern(const std::vector<std::string>& cells) {
  std::vector<DesignCandidate> candidates(cells.size());
  for (std::size_t i = 0; i < cells.size(); ++i) {
    DesignCandidate& c = candidates[i];
    const char u = cells[i][0], r = cells[i][1];
    if (u != '?') {
      c.ratios[kAlphaAuftrieb] = Ratio{u == '+' ? 0.9f : 1.2f};
      c.ratios[kAlphaUpl] = Ratio{u == '+' ? 0.8f : 1.1f};
    }
    if (u == '?' || r == 'x') {
      c.judgement.field = u == '?' ? "h-Gw" : "t-I";
      continue;
    }
    c.ratios[3] = Ratio{r == '+' ? 0.5f : 1.5f};  // alpha-EZ-mb
    c.judgement.maxRatio = 1.0f;
    c.judgement.passes = u == '+' && r == '+';
  }
  return candidates;
}

TEST(DesignSearch, TheCoverInGroundWaterIsARangeBoundedByUpliftAndRing) {
  struct Case {
    std::vector<std::string> cells;
    std::optional<std::size_t> from, to;
    const char* fromCheck;
    const char* toCheck;
  };
  const Case cases[] = {
      {{"?+", "-+", "++", "++", "+-", "+x"}, 2, 3, "alpha-Auftrieb", "alpha-EZ-mb"},
      {{"?+", "++", "+x"}, 1, 1, "h-Gw", "t-I"},                 // the mask check bounds it below
      {{"++", "++"}, 0, 1, "", ""},                              // the candidates end first
      {{"-+", "-+"}, std::nullopt, std::nullopt, "", ""},        // it floats at every cover
      {{"-+", "+-", "++"}, std::nullopt, std::nullopt, "", ""},  // no cover serves both
      {{"++", "-+", "++"}, 2, 2, "alpha-Auftrieb", ""},  // only from where it holds for good
  };
  for (const Case& c : cases) {
    std::string what;
    for (const std::string& cell : c.cells) what += cell + " ";
    SCOPED_TRACE(what);
    const std::vector<DesignCandidate> candidates = UpliftPattern(c.cells);
    std::optional<std::size_t> answer = 0;
    const std::optional<DesignRange> range = DesignRangeOf("h-F", candidates, answer);
    EXPECT_EQ(answer, c.to);
    ASSERT_EQ(range.has_value(), c.from.has_value());
    if (!range) continue;
    EXPECT_EQ(range->from, *c.from);
    EXPECT_EQ(range->fromCheck, c.fromCheck);
    EXPECT_EQ(range->toCheck, c.toCheck);
  }
  // Not for the wall or the traffic load, and not without ground water.
  std::optional<std::size_t> answer = 7;
  EXPECT_FALSE(DesignRangeOf("t-I", UpliftPattern({"-+", "++"}), answer));
  EXPECT_FALSE(DesignRangeOf("p-Ver", UpliftPattern({"-+", "++"}), answer));
  EXPECT_FALSE(DesignRangeOf("h-F", Pattern("++-"), answer));
  EXPECT_EQ(answer, 7u);
}

// The example tank with t-I 12 in ground water 3500 mm above its bottom: below 1500 mm of
// cover it floats (alpha-Auftrieb 1.183 at 1250 mm), above 7500 mm the ring's alpha check
// fails; the answer names both ends.
TEST(DesignSearch, TheExampleInGroundWaterAnswersWithTheRangeOfCovers) {
  LineArray lines = ExampleTankLines();
  for (const auto& [label, text] : {std::pair{"t-I", "12"},
                                    {"h-Gw", "3500"},
                                    {"p-B", ""},
                                    {"p-P", ""},
                                    {"L-A", ""},
                                    {"f-max", ""},
                                    {"F-Setz", ""},
                                    {"j/n-Sandbett", "N"}})
    SetInputField(lines, label, text);
  const auto axis = MakeStudyAxis(lines, "h-F", DefaultDesignRange(lines, "h-F"));
  ASSERT_TRUE(std::holds_alternative<StudyAxis>(axis));
  const DesignSearch s = RunDesignSearch(lines, std::get<StudyAxis>(axis), 2);
  ASSERT_TRUE(s.range.has_value());
  ASSERT_TRUE(s.answer.has_value());
  EXPECT_EQ(s.candidates[s.range->from].text, "1500");
  EXPECT_EQ(s.candidates[*s.answer].text, "7500");
  EXPECT_EQ(s.range->fromCheck, "alpha-Auftrieb");
  EXPECT_EQ(s.range->toCheck, "t-I");
  EXPECT_EQ(DesignAnswerText(s),
            "Antwort: h-F von 1500 bis 7500 mm (unten begrenzt durch alpha-Auftrieb, oben durch "
            "t-I)");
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
