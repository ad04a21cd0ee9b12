// The ring-diagram screen reached with F10 from a load case's section-force screen: the whole
// screen as a golden file, the way back to the screen it came from, and F10 elsewhere.
#include "screens/ring_diagram_screen.hpp"

#include <gtest/gtest.h>

#include "screen_test_support.hpp"

namespace mulvorak::test {
namespace {

TEST(RingDiagramScreen, ExampleTankNormalOperationGolden) {
  auto d = Walk(ExampleTankToComputation().Enter().Add(keys::F(10)));
  EXPECT_EQ(Text(d->console.screen, 6, 34, 17), "Ringschnittgrößen");
  EXPECT_EQ(CompareWithGolden(d->console.screen, "w5_ring_diagram"), "");
}

TEST(RingDiagramScreen, AnyKeyReturnsToTheSectionForcesAsTheyWere) {
  const auto w5 = Walk(ExampleTankToComputation().Enter());
  for (const Key key : {keys::kEnter, keys::F(10), keys::kEsc}) {
    auto back = Walk(ExampleTankToComputation().Enter().Add(keys::F(10)).Add(key));
    EXPECT_EQ(ScreenPicture(back->console.screen), ScreenPicture(w5->console.screen));
    EXPECT_EQ(back->terminal.trace.back(), "Menü W-5");
  }
  // The section forces still wait for their own key: it leads on to the W-8 bar.
  auto on = Walk(ExampleTankToComputation().Enter().Add(keys::F(10)).Enter().Enter());
  EXPECT_EQ(on->terminal.trace.back(), "Menü W-8");
}

TEST(RingDiagramScreen, F10OnTheIntermediateResultsIsAnyKey) {
  auto d = Walk(ExampleTankToComputation().Add(keys::F(10)));
  EXPECT_EQ(d->terminal.trace.back(), "Menü W-5");
  EXPECT_EQ(Text(d->console.screen, 6, 34, 13), "Schnittkräfte");
}

}  // namespace
}  // namespace mulvorak::test
