// The result screen "Auftriebssicherheit", reached with F11 from the W10 bar of a tank in
// ground water: its rows from the output fields (golden file), the hint on W10's row 2, any
// key back to W10 as it was; a tank without ground water keeps W10 and F11 does nothing.
#include "screens/uplift_screen.hpp"

#include <gtest/gtest.h>

#include <string>

#include "screen_test_support.hpp"
#include "screens/verification_screen.hpp"

namespace mulvorak::test {
namespace {

// The example tank with t-I 12 in ground water up to the ground surface (h-Gw 3500 mm).
Keys ToFloatingW10() {
  Keys k;
  k.Field(3, "1250").Field(4, "12").Accept().Enter();
  k.Accept().Enter();
  k.Field(1, "3500").Field(7, "N").Accept();
  k.Add(keys::Char('N')).Accept();
  k.Add(keys::Char('N')).Accept();
  return k.Enter().Add(ExampleTankToW10());
}

TEST(UpliftScreen, F11ShowsTheUpliftOfTheFloatingTank) {
  const auto w10 = Walk(ToFloatingW10());
  ASSERT_EQ(w10->terminal.trace.back(), "Menü W10");
  EXPECT_NE(Row(w10->console.screen, 2).find("F11 Auftriebssicherheit"), std::string::npos);
  // The verdict line counts the uplift: alpha-Auftrieb governs.
  EXPECT_NE(Row(w10->console.screen, kVerdictRow).find("1.540 (alpha-Auftrieb)"), std::string::npos)
      << Row(w10->console.screen, kVerdictRow);

  auto d = Walk(ToFloatingW10().Add(keys::F(11)));
  const Screen& s = d->console.screen;
  // Hand values of the uplift (tests/report/json_test.cpp): B 49.087, G-stb 41.446, eta
  // 0.844, alpha-Auftrieb 1.540, alpha-UPL 1.316, R-erf 22.368 N/mm.
  EXPECT_EQ(Text(s, 11, 3, 8), "   49.09");
  EXPECT_EQ(Text(s, 11, 24, 1), "B");
  EXPECT_EQ(Text(s, 15, 3, 8), "   41.45");
  EXPECT_EQ(Text(s, 17, 3, 8), "   1.540");
  EXPECT_EQ(Text(s, 17, 24, 14), "alpha-Auftrieb");
  EXPECT_EQ(Text(s, 18, 3, 8), "   1.316");
  EXPECT_EQ(Text(s, 19, 3, 8), "   22.37");
  EXPECT_NE(Row(s, kVerdictRow).find("Auftriebssicherheit NICHT erf"), std::string::npos);
  EXPECT_EQ(CompareWithGolden(s, "uplift_screen"), "");

  // Any key: back to W10 as it was, and its bar takes its keys again.
  auto back = Walk(ToFloatingW10().Add(keys::F(11)).Add(keys::Char('x')));
  EXPECT_EQ(back->terminal.trace.back(), "Menü W10");
  EXPECT_EQ(ScreenPicture(back->console.screen), ScreenPicture(w10->console.screen));
  auto on = Walk(ToFloatingW10().Add(keys::F(11)).Add(keys::kEsc).Add(keys::F(2)));
  EXPECT_EQ(on->terminal.trace.back(), "Menü W-1");
}

TEST(UpliftScreen, WithoutGroundWaterW10StaysAndF11DoesNothing) {
  const Keys toW10 = ExampleTankToComputation().Add(ExampleTankToW10());
  const auto w10 = Walk(toW10);
  EXPECT_EQ(Row(w10->console.screen, 2).find("F11"), std::string::npos);
  auto pressed = Walk(Keys(toW10).Add(keys::F(11)));
  EXPECT_EQ(pressed->terminal.trace.back(), "Menü W10");
  EXPECT_EQ(ScreenPicture(pressed->console.screen), ScreenPicture(w10->console.screen));
}

}  // namespace
}  // namespace mulvorak::test
