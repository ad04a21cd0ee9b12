// A sweep's points are in grid order, the last axis fastest, each the judgement of its own
// run, and the same with one thread and with many.
#include "study/sweep.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "common/example_tank.hpp"

namespace mulvorak {
namespace {

using testing::ExampleTankLines;

// std::get throws if MakeStudyAxis hands back its other alternative, so a refused range ends the
// test here instead of giving a wrong grid.
StudyAxis Axis(const char* label, StudyRange range) {
  return std::get<StudyAxis>(MakeStudyAxis(ExampleTankLines(), label, range));
}

// Compares without tolerance: a sweep point has to reproduce the single run's values exactly. The
// ASSERT on presence leaves this helper before a missing ratio is dereferenced.
void ExpectSamePoint(const SweepPoint& a, const SweepPoint& b) {
  EXPECT_EQ(a.judgement.passes, b.judgement.passes);
  EXPECT_EQ(a.judgement.maxRatio, b.judgement.maxRatio);
  EXPECT_EQ(a.judgement.ratioIndex, b.judgement.ratioIndex);
  EXPECT_EQ(a.judgement.message, b.judgement.message);
  for (int r = 0; r < kRatioCount; ++r) {
    ASSERT_EQ(a.ratios[r].has_value(), b.ratios[r].has_value()) << kRatioLabels[r];
    if (a.ratios[r]) {
      EXPECT_EQ(a.ratios[r]->value, b.ratios[r]->value) << kRatioLabels[r];
    }
  }
}

TEST(Sweep, PointsInGridOrderAreTheirOwnRunsWhateverTheThreads) {
  LineArray lines = ExampleTankLines();
  SetInputField(lines, "f-max", "");
  // A wall that fails the wall check and one that passes at 1 m, two covers, with and
  // without the operating pressure.
  const std::vector<StudyAxis> axes = {Axis("t-I", {6, 12.5, 6.5}), Axis("h-F", {1000, 2000, 1000}),
                                       Axis("p-B", {0, 0.01, 0.01})};
  const Sweep one = RunSweep(lines, axes, 1);
  ASSERT_EQ(one.points.size(), 8u);
  bool passes = false, fails = false;
  for (std::size_t i = 0; i < one.points.size(); ++i) {
    const std::size_t t = i / 4, h = i / 2 % 2, p = i % 2;
    EXPECT_EQ(GridIndices(axes, i), (std::vector<std::size_t>{t, h, p}));
    LineArray variant = lines;
    SetInputField(variant, "t-I", axes[0].texts[t]);
    SetInputField(variant, "h-F", axes[1].texts[h]);
    SetInputField(variant, "p-B", axes[2].texts[p]);
    const InputChainResult run = RunInputChain(variant);
    SweepPoint alone{Judge(run), {}};
    if (run.results()) alone.ratios = RatiosOf(run.results()->verification);
    SCOPED_TRACE(i);
    ExpectSamePoint(one.points[i], alone);
    (one.points[i].judgement.passes ? passes : fails) = true;
  }
  EXPECT_TRUE(passes && fails);

  std::size_t lastDone = 0, calls = 0;
  const Sweep many = RunSweep(lines, axes, 7, [&](std::size_t done, std::size_t total) {
    EXPECT_EQ(total, 8u);
    EXPECT_GE(done, lastDone);
    lastDone = done;
    ++calls;
  });
  EXPECT_EQ(lastDone, 8u);
  EXPECT_GE(calls, 1u);
  ASSERT_EQ(many.points.size(), one.points.size());
  for (std::size_t i = 0; i < one.points.size(); ++i)
    ExpectSamePoint(many.points[i], one.points[i]);
}

// The streamed points of a slice are those of the whole sweep at the same grid numbers,
// handed over in grid order without gap, whatever the threads; a sink that refuses stops
// the sweep before the rest is handed over.
TEST(Sweep, StreamedSlicesAreTheWholeSweepsPointsInOrder) {
  LineArray lines = ExampleTankLines();
  SetInputField(lines, "f-max", "");
  const std::vector<StudyAxis> axes = {Axis("t-I", {6, 13, 0.5}), Axis("h-F", {1000, 3000, 500})};
  const Sweep whole = RunSweep(lines, axes, 3);
  ASSERT_EQ(whole.points.size(), 75u);
  const SweepSlice slices[] = {{0, 75}, {0, 1}, {74, 1}, {13, 40}, {37, 38}};
  for (const SweepSlice slice : slices) {
    for (const int threads : {1, 2, 16}) {
      SCOPED_TRACE(std::to_string(slice.first) + ":" + std::to_string(slice.count) + " on " +
                   std::to_string(threads));
      std::size_t expected = slice.first, calls = 0;
      const bool finished = StreamSweep(lines, axes, slice, threads,
                                        [&](std::size_t first, std::span<const SweepPoint> points) {
                                          EXPECT_EQ(first, expected);
                                          EXPECT_FALSE(points.empty());
                                          for (const SweepPoint& p : points)
                                            ExpectSamePoint(p, whole.points[expected++]);
                                          ++calls;
                                          return true;
                                        });
      EXPECT_TRUE(finished);
      EXPECT_EQ(expected, slice.first + slice.count);
      EXPECT_GE(calls, 1u);
    }
  }

  std::size_t handed = 0, calls = 0;
  EXPECT_FALSE(StreamSweep(lines, axes, {0, 75}, 4,
                           [&](std::size_t, std::span<const SweepPoint> points) {
                             handed += points.size();
                             return ++calls < 2;
                           }));
  EXPECT_EQ(calls, 2u);
  EXPECT_LT(handed, 75u);
}

TEST(Sweep, TooLargeGridsAndTwiceVariedInputsAreRefused) {
  const StudyAxis wide = Axis("h-F", {1000, 1999, 1});   // 1000 values
  const StudyAxis walls = Axis("t-I", {2, 101.5, 0.1});  // 996 values
  const auto refusal = [](const std::vector<StudyAxis>& axes) {
    return MessageWords(StudyRefusalMessage(std::get<StudyRefusal>(SweepSize(axes))));
  };
  EXPECT_EQ(std::get<std::size_t>(SweepSize({wide, walls, Axis("p-B", {0, 1, 0.001})})),
            1000u * 996u * 1001u);  // just below 10^9
  EXPECT_EQ(refusal({wide, walls, Axis("p-B", {0, 1.004, 0.001})}),
            "zu viele Rechenpunkte (höchstens 1000000000)");  // 1000 * 996 * 1005
  // Twelve axes of 10^6 values each: the product is never formed, so it cannot wrap around.
  const StudyAxis million = Axis("E-I", {1, 1000000, 1});
  EXPECT_EQ(refusal({million, Axis("r-I", {1, 1000000, 1}), walls}),
            "zu viele Rechenpunkte (höchstens 1000000000)");
  EXPECT_EQ(refusal({wide, Axis("t-I", {5, 6, 1}), wide}), "h-F wird zweimal variiert");
}

}  // namespace
}  // namespace mulvorak
